#pragma once
// The component stream: the byte encoding of documents, style sheets, the object clipboard
// file and clones. Values are a tag byte followed by their payload, integers little-endian,
// text in Windows-1252. Text that Windows-1252 cannot hold is written as a UTF-8 string
// (tag 20) so that nothing a user typed is lost; text that fits keeps the classic layout.
//
// Readers and writers work on any QIODevice. Every failure is an EStreamError carrying the
// message the user sees.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>
#include <utility>

class QIODevice;

namespace orv {

enum TValueType : unsigned char {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaUTF8String = 20,
};

class EStreamError : public std::runtime_error
{
public:
    explicit EStreamError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The device took fewer bytes than it was given.
class EStreamWriteError : public EStreamError
{
public:
    EStreamWriteError();
};

// The messages of the stream errors, word for word.
namespace StreamMessages {
QString ReadError();
QString WriteError();
QString InvalidFormat();
QString ClassNotFound(const QString& className);
QString InvalidPropertyValue();
QString UnknownProperty();
QString DuplicateName(const QString& name);
} // namespace StreamMessages

// Limits that keep a damaged or hostile file from exhausting memory or the call stack.
constexpr qint64 kMaxStreamBlock = 256 * 1024 * 1024;
constexpr int kMaxValueNesting = 64;

// Stream files on disk: documents, style sheets and the object clipboard file. Both go through
// the file helpers of platform/safefile.h; a failure throws EStreamError with their message,
// which names the file and the system's reason ("Cannot create file", "Cannot open file",
// ...). A save that fails leaves the previous file as it was.
void SaveStreamFile(const QString& fileName, const std::function<void(QIODevice*)>& write);
// Reads the whole file (at most kMaxStreamBlock bytes) and hands it to `read` as a seekable
// device.
void LoadStreamFile(const QString& fileName, const std::function<void(QIODevice*)>& read);

// The 10-byte 80-bit extended float, little-endian.
QByteArray DoubleToExtended(double value);
double ExtendedToDouble(const char* bytes10);

class TStreamWriter
{
public:
    explicit TStreamWriter(QIODevice* device);

    void writeValue(TValueType tag);
    void writeListBegin() { writeValue(vaList); }
    void writeListEnd() { writeValue(vaNull); }
    // The smallest of int8, int16 and int32 that holds the value.
    void writeInteger(qint32 value);
    void writeBoolean(bool value) { writeValue(value ? vaTrue : vaFalse); }
    // Tag 6 below 256 bytes, tag 12 above; tag 20 when Windows-1252 cannot hold the text.
    void writeString(const QString& value);
    // Tag 7, except "False", "True" and "nil" (any case), which become tags 8, 9 and 13.
    void writeIdent(const QByteArray& ident);
    void writeFloat(double value);
    void writeBinary(const QByteArray& bytes);
    void writeSet(const QList<QByteArray>& members);
    // A length byte and the bytes, no tag (names of classes, components and properties).
    void writeShortString(const QByteArray& bytes);
    void writeSignature();
    void writeRaw(const QByteArray& bytes);

private:
    void put(const char* data, qint64 size);

    QIODevice* m_device;
};

// One value of any kind, as a reader met it; used where values are shown or skipped rather
// than assigned to a property.
struct TStreamValue
{
    TValueType type = vaNull;
    qint64 integer = 0;        // integers
    double real = 0;           // vaExtended
    QString text;              // strings
    QByteArray bytes;          // identifiers, binary data
    QList<QByteArray> set;     // set members
    QList<TStreamValue> items; // list items
    // Collection items, each a list of (property name, value).
    QList<QList<std::pair<QByteArray, TStreamValue>>> collection;

    // True for the true tag and for the identifier True (a Boolean is an identifier, and some
    // writers store it by name).
    bool isTrue() const
    {
        return type == vaTrue ||
               (type == vaIdent && bytes.compare("True", Qt::CaseInsensitive) == 0);
    }
};

class TStreamReader
{
public:
    explicit TStreamReader(QIODevice* device);

    // The tag of the next value without consuming it.
    TValueType nextValue();
    TValueType readValue();
    // True when the next byte is the null tag that ends a list (the tag stays unread).
    bool endOfList() { return nextValue() == vaNull; }
    void readListBegin() { checkValue(vaList); }
    void readListEnd() { checkValue(vaNull); }
    void checkValue(TValueType expected);

    qint32 readInteger();
    bool readBoolean();
    QString readString();
    QByteArray readIdent();
    double readFloat();
    QByteArray readBinary();
    QList<QByteArray> readSet();
    QByteArray readShortString();
    // The four bytes "TPF0".
    void readSignature();
    // The optional prefix byte of a component record (and the child position it announces).
    void readPrefix();

    TStreamValue readAnyValue() { return readAny(0); }
    void skipValue() { (void)readAny(0); }

    qint64 position() const;
    // True when the device has no byte left to read.
    bool atEnd() const;

private:
    TStreamValue readAny(int depth);
    QByteArray readBytes(qint64 count);
    unsigned char readByte();
    qint32 readInt32();

    QIODevice* m_device;
};

} // namespace orv
