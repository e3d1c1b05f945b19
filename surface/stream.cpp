/*
 * Implements a binary value stream in which each value is a one-byte type tag followed by its
 * payload. Integers and lengths are little-endian, and floats are 80-bit extended. TStreamWriter
 * turns values into tagged bytes and throws EStreamWriteError on a short write. TStreamReader
 * reads them back, throwing EStreamError on short data, unexpected tags or lengths past
 * kMaxStreamBlock. SaveStreamFile writes a whole file through WriteFileSafely; LoadStreamFile
 * reads the file into memory and hands the reader a buffer.
 */
#include "surface/stream.h"

#include "core/safefile.h"
#include "core/win1252.h"

#include <QBuffer>
#include <QIODevice>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orv {

// toStdString stores the message as UTF-8, so what() returns it in that encoding.
EStreamError::EStreamError(const QString& message) : std::runtime_error(message.toStdString()) {}

EStreamWriteError::EStreamWriteError() : EStreamError(StreamMessages::WriteError()) {}

namespace StreamMessages {
QString ReadError()
{
    return QStringLiteral("Stream read error");
}
QString WriteError()
{
    return QStringLiteral("Stream write error");
}
QString InvalidFormat()
{
    return QStringLiteral("Invalid stream format");
}
QString ClassNotFound(const QString& className)
{
    return QStringLiteral("Class %1 not found").arg(className);
}
QString InvalidPropertyValue()
{
    return QStringLiteral("Invalid property value");
}
QString UnknownProperty()
{
    return QStringLiteral("Property does not exist");
}
QString DuplicateName(const QString& name)
{
    return QStringLiteral("A component named %1 already exists").arg(name);
}
} // namespace StreamMessages

void SaveStreamFile(const QString& fileName, const std::function<void(QIODevice*)>& write)
{
    QString error;
    const bool saved = WriteFileSafely(
        fileName,
        [&write](QIODevice& device, QString*) {
            try {
                write(&device);
            } catch (const EStreamWriteError&) {
                return false; // the file was full or failed: WriteFileSafely finds out why
            }
            return true;
        },
        &error);
    // A failed save, including a write error caught above, leaves as an EStreamError carrying
    // WriteFileSafely's reason.
    if (!saved)
        throw EStreamError(error);
}

void LoadStreamFile(const QString& fileName, const std::function<void(QIODevice*)>& read)
{
    QByteArray bytes;
    QString error;
    // The whole file, up to kMaxStreamBlock bytes, is read before parsing, so the reader works on
    // a seekable buffer where readBytes can check lengths against what remains.
    if (!ReadFileBounded(fileName, kMaxStreamBlock, &bytes, &error))
        throw EStreamError(error);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    read(&buffer);
}

// --- 80-bit extended floats ----------------------------------------------------------------

QByteArray DoubleToExtended(double value)
{
    // Layout: bytes 0 to 7 hold the 64-bit mantissa with its explicit integer bit, little-endian;
    // bytes 8 and 9 hold the 15-bit biased exponent with the sign in the top bit.
    unsigned char out[10] = {};
    std::uint64_t mantissa = 0;
    int exponent = 0; // biased, 15 bits
    // signbit rather than value < 0, so -0.0 and negative NaNs keep their sign.
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (value != 0) {
        int e = 0;
        const double fraction = std::frexp(std::fabs(value), &e); // [0.5, 1)
        // The fraction has at most 53 significant bits, so the product is exact.
        mantissa = std::uint64_t(std::ldexp(fraction, 64));
        // Example: 1.0 gives fraction 0.5 and e = 1, so the mantissa is 0x8000000000000000 and the
        // exponent 0 + 16383 = 0x3FFF; the bytes are seven zeros, 0x80, 0xFF, 0x3F. frexp
        // normalizes double denormals, and their exponents still fit the 15 bits.
        exponent = e - 1 + 16383;
    }
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(mantissa >> (8 * i));
    const unsigned top = unsigned(exponent) | (negative ? 0x8000u : 0u);
    out[8] = static_cast<unsigned char>(top & 0xFF);
    out[9] = static_cast<unsigned char>(top >> 8);
    return QByteArray(reinterpret_cast<const char*>(out), 10);
}

double ExtendedToDouble(const char* bytes10)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes10);
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | b[i];
    const unsigned top = unsigned(b[8]) | (unsigned(b[9]) << 8);
    const bool negative = top & 0x8000u;
    const int exponent = int(top & 0x7FFF);
    double v;
    if (exponent == 0x7FFF) {
        // Shifting out the integer bit leaves the fraction: zero means infinity, anything else
        // NaN; the sign is applied below.
        v = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    } else if (mantissa == 0) {
        v = 0;
    } else {
        // Denormals have the exponent of 1; unnormals are taken at their face value.
        const int e = (exponent == 0 ? 1 : exponent) - 16383 - 63;
        v = std::ldexp(double(mantissa), e);
    }
    return negative ? -v : v;
}

// --- writer --------------------------------------------------------------------------------

TStreamWriter::TStreamWriter(QIODevice* device) : m_device(device) {}

void TStreamWriter::put(const char* data, qint64 size)
{
    // A zero-length write is skipped; a short write throws, and SaveStreamFile catches that.
    if (size > 0 && m_device->write(data, size) != size)
        throw EStreamWriteError();
}

void TStreamWriter::writeRaw(const QByteArray& bytes)
{
    put(bytes.constData(), bytes.size());
}

void TStreamWriter::writeValue(TValueType tag)
{
    const char c = char(tag);
    put(&c, 1);
}

namespace {
QByteArray littleEndian(std::uint32_t v, int bytes)
{
    QByteArray out(bytes, Qt::Uninitialized);
    // Keeps the low bytes of the two's-complement value, lowest first: -2 in 2 bytes gives 0xFE
    // 0xFF.
    for (int i = 0; i < bytes; ++i)
        out[i] = char((v >> (8 * i)) & 0xFF);
    return out;
}
} // namespace

void TStreamWriter::writeInteger(qint32 value)
{
    // The smallest of three encodings is chosen: 100 is vaInt8, 200 needs vaInt16 (0xC8 0x00), and
    // 70000 needs vaInt32.
    if (value >= -128 && value <= 127) {
        writeValue(vaInt8);
        writeRaw(littleEndian(std::uint32_t(value), 1));
    } else if (value >= -32768 && value <= 32767) {
        writeValue(vaInt16);
        writeRaw(littleEndian(std::uint32_t(value), 2));
    } else {
        writeValue(vaInt32);
        writeRaw(littleEndian(std::uint32_t(value), 4));
    }
}

void TStreamWriter::writeString(const QString& value)
{
    // Text that Windows-1252 cannot hold goes as UTF-8 with a four-byte length. Other text goes as
    // Windows-1252, with a one-byte length below 256 bytes and a four-byte length from 256 on.
    if (!FitsWin1252(value)) {
        const QByteArray utf8 = value.toUtf8();
        writeValue(vaUTF8String);
        writeRaw(littleEndian(std::uint32_t(utf8.size()), 4));
        writeRaw(utf8);
        return;
    }
    const QByteArray bytes = ToWin1252(value);
    if (bytes.size() < 256) {
        writeValue(vaString);
        writeShortString(bytes);
    } else {
        writeValue(vaLString);
        writeRaw(littleEndian(std::uint32_t(bytes.size()), 4));
        writeRaw(bytes);
    }
}

void TStreamWriter::writeIdent(const QByteArray& ident)
{
    // The three words are written as their own tags in any letter case, and readIdent returns them
    // as False, True and nil, so TRUE reads back as True.
    if (ident.compare("False", Qt::CaseInsensitive) == 0) {
        writeValue(vaFalse);
    } else if (ident.compare("True", Qt::CaseInsensitive) == 0) {
        writeValue(vaTrue);
    } else if (ident.compare("nil", Qt::CaseInsensitive) == 0) {
        writeValue(vaNil);
    } else {
        writeValue(vaIdent);
        writeShortString(ident);
    }
}

void TStreamWriter::writeFloat(double value)
{
    writeValue(vaExtended);
    writeRaw(DoubleToExtended(value));
}

void TStreamWriter::writeBinary(const QByteArray& bytes)
{
    writeValue(vaBinary);
    writeRaw(littleEndian(std::uint32_t(bytes.size()), 4));
    writeRaw(bytes);
}

void TStreamWriter::writeSet(const QList<QByteArray>& members)
{
    writeValue(vaSet);
    for (const QByteArray& m : members)
        writeShortString(m);
    // The empty name ends the set; readSet stops at the first zero-length name.
    writeShortString(QByteArray());
}

void TStreamWriter::writeShortString(const QByteArray& bytes)
{
    // Names are identifiers and never near the limit; a longer one is cut rather than
    // producing a length byte that disagrees with the bytes that follow.
    const QByteArray b = bytes.left(255);
    const char len = char(b.size());
    put(&len, 1);
    writeRaw(b);
}

void TStreamWriter::writeSignature()
{
    // These are the four bytes readSignature expects at the start of a stream.
    writeRaw(QByteArrayLiteral("TPF0"));
}

// --- reader --------------------------------------------------------------------------------

TStreamReader::TStreamReader(QIODevice* device) : m_device(device) {}

qint64 TStreamReader::position() const
{
    return m_device->pos();
}

bool TStreamReader::atEnd() const
{
    return m_device->atEnd();
}

unsigned char TStreamReader::readByte()
{
    char c;
    if (!m_device->getChar(&c))
        throw EStreamError(StreamMessages::ReadError());
    return static_cast<unsigned char>(c);
}

QByteArray TStreamReader::readBytes(qint64 count)
{
    // A negative or oversized length fails before any memory is reserved.
    if (count < 0 || count > kMaxStreamBlock)
        throw EStreamError(StreamMessages::ReadError());
    // A random-access device knows what remains, so a length past the end fails here at once.
    if (!m_device->isSequential() && count > m_device->bytesAvailable())
        throw EStreamError(StreamMessages::ReadError());
    QByteArray out;
    // Sequential devices cannot tell what remains: grow in steps so that a false length
    // costs no more memory than the bytes actually present.
    constexpr qint64 kStep = 1 << 20;
    while (out.size() < count) {
        // Example: a claimed length of 3 MiB with only 10 bytes present makes one 1 MiB request,
        // gets 10 bytes and throws.
        const qint64 want = std::min(kStep, count - out.size());
        const QByteArray part = m_device->read(want);
        if (part.size() != want)
            throw EStreamError(StreamMessages::ReadError());
        out += part;
    }
    return out;
}

qint32 TStreamReader::readInt32()
{
    const QByteArray b = readBytes(4);
    std::uint32_t v = 0;
    // Bytes are combined from last to first, so the first byte is the lowest: 0x10 0x27 0x00 0x00
    // is 10000.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[i]);
    return qint32(v);
}

TValueType TStreamReader::nextValue()
{
    char c;
    // peek leaves the tag unread, so the caller can still choose a read method by it.
    if (m_device->peek(&c, 1) != 1)
        throw EStreamError(StreamMessages::ReadError());
    return TValueType(static_cast<unsigned char>(c));
}

TValueType TStreamReader::readValue()
{
    return TValueType(readByte());
}

void TStreamReader::checkValue(TValueType expected)
{
    if (readValue() != expected)
        throw EStreamError(StreamMessages::InvalidPropertyValue());
}

qint32 TStreamReader::readInteger()
{
    switch (readValue()) {
    case vaInt8:
        return qint32(static_cast<signed char>(readByte()));
    case vaInt16: {
        const unsigned lo = readByte();
        const unsigned hi = readByte();
        // Sign extension through qint16: lo 0x38 and hi 0xFF form 0xFF38, which is -200.
        return qint32(static_cast<qint16>(static_cast<quint16>(lo | (hi << 8))));
    }
    case vaInt32:
        return readInt32();
    default:
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    }
}

bool TStreamReader::readBoolean()
{
    switch (readValue()) {
    case vaTrue:
        return true;
    case vaFalse:
        return false;
    case vaIdent: {
        // A Boolean is an identifier: some writers store it by name.
        const QByteArray name = readShortString();
        if (name.compare("True", Qt::CaseInsensitive) == 0)
            return true;
        if (name.compare("False", Qt::CaseInsensitive) == 0)
            return false;
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    }
    default:
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    }
}

QString TStreamReader::readString()
{
    switch (readValue()) {
    case vaString:
        // A short string's length is one byte, so it holds at most 255 bytes.
        return FromWin1252(readBytes(readByte()));
    case vaLString:
        return FromWin1252(readBytes(readInt32()));
    case vaUTF8String:
        return QString::fromUtf8(readBytes(readInt32()));
    default:
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    }
}

QByteArray TStreamReader::readIdent()
{
    switch (readValue()) {
    case vaIdent:
        return readShortString();
    case vaFalse:
        return QByteArrayLiteral("False");
    case vaTrue:
        return QByteArrayLiteral("True");
    case vaNil:
        return QByteArrayLiteral("nil");
    default:
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    }
}

double TStreamReader::readFloat()
{
    const TValueType t = nextValue();
    // An integer tag is accepted and widened, so a float value stored as an integer reads back as
    // a double.
    if (t == vaInt8 || t == vaInt16 || t == vaInt32)
        return readInteger();
    checkValue(vaExtended);
    return ExtendedToDouble(readBytes(10).constData());
}

QByteArray TStreamReader::readBinary()
{
    checkValue(vaBinary);
    return readBytes(readInt32());
}

QList<QByteArray> TStreamReader::readSet()
{
    checkValue(vaSet);
    QList<QByteArray> members;
    for (;;) {
        QByteArray m = readShortString();
        // An empty set is the terminator alone and yields an empty list.
        if (m.isEmpty())
            return members;
        members.append(m);
    }
}

QByteArray TStreamReader::readShortString()
{
    return readBytes(readByte());
}

void TStreamReader::readSignature()
{
    if (readBytes(4) != QByteArrayLiteral("TPF0"))
        throw EStreamError(StreamMessages::InvalidFormat());
}

void TStreamReader::readPrefix()
{
    char c;
    if (m_device->peek(&c, 1) != 1)
        throw EStreamError(StreamMessages::ReadError());
    const auto flags = static_cast<unsigned char>(c);
    // Only a byte whose high four bits are all set is a prefix; anything else is left unread for
    // the caller.
    if ((flags & 0xF0) != 0xF0)
        return;
    readByte();
    // With bit 0x02 set, an integer follows the flags; it is read and discarded.
    if (flags & 0x02)
        readInteger();
}

TStreamValue TStreamReader::readAny(int depth)
{
    // The depth bound keeps deeply nested lists or collections from recursing without limit.
    if (depth > kMaxValueNesting)
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    TStreamValue v;
    v.type = nextValue();
    switch (v.type) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        readValue();
        break;
    case vaList:
        readValue();
        while (!endOfList())
            v.items.append(readAny(depth + 1));
        readListEnd();
        break;
    case vaInt8:
    case vaInt16:
    case vaInt32:
        v.integer = readInteger();
        break;
    case vaExtended:
        v.real = readFloat();
        break;
    case vaString:
    case vaLString:
    case vaUTF8String:
        v.text = readString();
        break;
    case vaIdent:
        v.bytes = readIdent();
        break;
    case vaBinary:
        v.bytes = readBinary();
        break;
    case vaSet:
        v.set = readSet();
        break;
    case vaCollection:
        readValue();
        while (!endOfList()) {
            // Each collection item may start with an integer, then holds a list of name-value
            // pairs, each name a short string and each value read one level deeper.
            const TValueType t = nextValue();
            if (t == vaInt8 || t == vaInt16 || t == vaInt32)
                readInteger(); // the item's position, unused
            readListBegin();
            QList<std::pair<QByteArray, TStreamValue>> item;
            while (!endOfList()) {
                QByteArray name = readShortString();
                item.append({name, readAny(depth + 1)});
            }
            readListEnd();
            v.collection.append(item);
        }
        readListEnd();
        break;
    default:
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    }
    return v;
}

} // namespace orv
