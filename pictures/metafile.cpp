#include "pictures/metafile.h"

#include "pictures/imageread.h"
#include "pictures/wmfplayer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdlib>
#include <dlfcn.h>

#include <emf2svg.h>

// The converter shuts fontconfig down (FcFini) each time it has looked up a font to turn text
// given as glyph indices into characters. Fontconfig serves the whole process: Qt keeps its caches
// and configuration, and the next look-up or Qt's own clean-up then fails inside fontconfig (an
// assertion aborts the program). This definition in the program takes the converter's call, since
// the dynamic linker binds it to the program's symbol before fontconfig's own: fontconfig stays up
// while the process runs, as the rest of the program expects.
extern "C" __attribute__((visibility("default"))) void FcFini(void) {}

namespace orv {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Metafile", text);
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

quint32 u32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}

qint32 s32(const uchar* p)
{
    return qFromLittleEndian<qint32>(p);
}

// The size in page pixels of an enhanced metafile: its frame (hundredths of a millimetre),
// or else its bounds (device units taken as pixels).
QSize emfSize(const QByteArray& bytes)
{
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 fw = qint64(s32(d + 32)) - s32(d + 24);
    const qint64 fh = qint64(s32(d + 36)) - s32(d + 28);
    auto px = [](qint64 hmm) {
        return int(std::min<qint64>(std::llround(hmm * 96.0 / 2540.0), kMaxImageSide));
    };
    if (fw > 0 && fh > 0 && px(fw) > 0 && px(fh) > 0)
        return QSize(px(fw), px(fh));
    const qint64 bw = qint64(s32(d + 16)) - s32(d + 8) + 1;
    const qint64 bh = qint64(s32(d + 20)) - s32(d + 12) + 1;
    if (bw > 0 && bh > 0)
        return QSize(int(std::min<qint64>(bw, kMaxImageSide)),
                     int(std::min<qint64>(bh, kMaxImageSide)));
    return {};
}

constexpr quint32 kEmrComment = 70;
// What begins the comment record in which an enhanced metafile made from SVG carries it.
const QByteArray kSvgCommentTag = QByteArrayLiteral("OrvanelSVG\0\0");

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

// An enhanced metafile of `size` pixels that shows `bitmap` stretched over it and carries
// `svg` in a comment record.
QByteArray svgEmf(const QByteArray& svg, QSize size, const QImage& bitmap)
{
    const int w = size.width(), h = size.height();
    auto hmm = [](int px) { return quint32(std::lround(px * 2540.0 / 96)); };
    QByteArray header;
    put32(header, 1);   // EMR_HEADER
    put32(header, 108); // with the pixel format and micrometre fields
    for (quint32 v : {0u, 0u, quint32(w - 1), quint32(h - 1)}) // bounds, device pixels
        put32(header, v);
    for (quint32 v : {0u, 0u, hmm(w), hmm(h)}) // frame, hundredths of a millimetre
        put32(header, v);
    put32(header, kEmfSignature);
    put32(header, 0x10000); // version
    put32(header, 0);       // bytes, set below
    put32(header, 4);       // records
    put32(header, 1);       // handles (the table's reserved first) and the reserved word
    put32(header, 0);       // no description
    put32(header, 0);
    put32(header, 0); // palette entries
    // A reference device of 96 pixels an inch.
    for (quint32 v : {1024u, 768u, 271u, 203u, 0u, 0u, 0u, 270933u, 203200u})
        put32(header, v);

    QByteArray comment;
    const QByteArray data = kSvgCommentTag + svg;
    const qsizetype padded = (data.size() + 3) / 4 * 4;
    put32(comment, kEmrComment);
    put32(comment, quint32(12 + padded));
    put32(comment, quint32(data.size()));
    comment.append(data);
    comment.append(QByteArray(padded - data.size(), '\0'));

    // The bitmap: 24 bits, rows from the bottom, each padded to four bytes.
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
    const int stride = (rgb.width() * 3 + 3) / 4 * 4;
    QByteArray bits(qsizetype(stride) * rgb.height(), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* src = rgb.constScanLine(rgb.height() - 1 - y);
        char* dst = bits.data() + qsizetype(y) * stride;
        for (int x = 0; x < rgb.width(); ++x) {
            dst[3 * x] = char(src[3 * x + 2]);
            dst[3 * x + 1] = char(src[3 * x + 1]);
            dst[3 * x + 2] = char(src[3 * x]);
        }
    }
    QByteArray blit;
    put32(blit, 81); // EMR_STRETCHDIBITS
    put32(blit, quint32(80 + 40 + bits.size()));
    for (quint32 v : {0u, 0u, quint32(w - 1), quint32(h - 1)})
        put32(blit, v);
    for (quint32 v : {0u, 0u, 0u, 0u, quint32(rgb.width()), quint32(rgb.height())})
        put32(blit, v); // destination corner, source corner and size
    for (quint32 v : {80u, 40u, 120u, quint32(bits.size()), 0u, 0x00CC0020u, quint32(w),
                      quint32(h)}) // header and bits, DIB_RGB_COLORS, SRCCOPY, destination size
        put32(blit, v);
    put32(blit, 40); // BITMAPINFOHEADER
    put32(blit, quint32(rgb.width()));
    put32(blit, quint32(rgb.height()));
    put32(blit, 1 | 24 << 16); // one plane, 24 bits
    for (quint32 v : {0u, quint32(bits.size()), 3780u, 3780u, 0u, 0u})
        put32(blit, v);
    blit.append(bits);

    QByteArray eof;
    for (quint32 v : {14u, 20u, 0u, 16u, 20u}) // EMR_EOF without palette
        put32(eof, v);

    QByteArray out = header + comment + blit + eof;
    qToLittleEndian<quint32>(quint32(out.size()), out.data() + 48);
    return out;
}

// The bounding box and units per inch of the placeable header given to a metafile without
// one: its frame (the window, or what it draws) at the size the records give it.
struct PlaceableBox
{
    QRect bounds;
    int unitsPerInch = 96;
};

PlaceableBox placeableBox(const TWmfInfo& info)
{
    QSize size = WmfNaturalSize(info);
    if (size.isEmpty())
        size = QSize(96, 96); // nothing drawn: a small empty picture
    const QRect frame = WmfFrame(info).normalized();
    const double longer = std::max(frame.width(), frame.height());
    const double units = std::round(96.0 * longer / std::max(size.width(), size.height()));
    const bool fits = frame.left() >= -32768 && frame.top() >= -32768 &&
                      frame.left() + frame.width() <= 32767 &&
                      frame.top() + frame.height() <= 32767;
    // One count of units an inch serves both sides: a viewport that stretches the frame
    // unevenly, or a frame the header cannot hold, gets a box of the size in pixels instead.
    const QSize byUnits(int(std::lround(frame.width() * 96.0 / units)),
                        int(std::lround(frame.height() * 96.0 / units)));
    if (!frame.isEmpty() && fits && units >= 1 && units <= 65535 &&
        std::abs(byUnits.width() - size.width()) <= 1 &&
        std::abs(byUnits.height() - size.height()) <= 1)
        return {frame, int(units)};
    return {QRect(QPoint(0, 0), size), 96};
}

} // namespace

bool FontconfigShutdownDisabled()
{
    return dlsym(RTLD_DEFAULT, "FcFini") == reinterpret_cast<void*>(&FcFini);
}

bool IsEmf(const QByteArray& bytes)
{
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    return bytes.size() >= 88 && u32(d) == 1 && u32(d + 40) == kEmfSignature;
}

bool CheckEmf(const QByteArray& bytes, QString* error)
{
    if (!IsEmf(bytes))
        return fail(error, tr("This is not an enhanced metafile."));
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 headerSize = u32(d + 4);
    if (headerSize < 88 || headerSize > bytes.size() || headerSize % 4)
        return fail(error, tr("The enhanced metafile's header is damaged."));
    // The converter reads the description and the pixel format where the header says they
    // are: both must lie within the header record.
    const quint64 descriptionChars = u32(d + 60);
    const quint64 descriptionAt = u32(d + 64);
    if (descriptionChars > 0 &&
        (descriptionAt < 88 || descriptionAt + 2 * descriptionChars > headerSize))
        return fail(error, tr("The enhanced metafile's header is damaged."));
    // The fields after the first 88 bytes (the pixel format's size and offset and the OpenGL
    // flag, then the size in micrometres) are there only where the header is long enough and
    // the description does not begin inside them: many writers put the description right at
    // byte 88, and those bytes are then text.
    const quint64 fieldsEnd =
        descriptionChars > 0 ? std::min<quint64>(headerSize, descriptionAt) : headerSize;
    if (fieldsEnd >= 100) {
        const quint64 formatBytes = u32(d + 88);
        const quint64 formatAt = u32(d + 92);
        if (formatBytes > 0 && (formatAt < 88 || formatAt + formatBytes > headerSize))
            return fail(error, tr("The enhanced metafile's header is damaged."));
    }
    // Every record must lie within the bytes, and the last must be the end record.
    qsizetype at = headerSize;
    for (int n = 0; n < kMaxEmfRecords; ++n) {
        if (at + 8 > bytes.size())
            return fail(error, tr("The enhanced metafile ends early."));
        const quint32 type = u32(d + at);
        const quint32 size = u32(d + at + 4);
        if (size < 8 || size % 4 || size > bytes.size() - at)
            return fail(error, tr("The enhanced metafile holds a damaged record."));
        if (type == 14) // EMR_EOF
            return true;
        // The header comes once, first; the converter would read a later one's description
        // wherever it points.
        if (type == 1)
            return fail(error, tr("The enhanced metafile holds a damaged record."));
        at += size;
    }
    return fail(error, tr("The enhanced metafile holds too many records."));
}

QByteArray EmfSvgComment(const QByteArray& emf)
{
    if (!CheckEmf(emf, nullptr))
        return {};
    const auto* d = reinterpret_cast<const uchar*>(emf.constData());
    qsizetype at = u32(d + 4);
    while (at + 8 <= emf.size()) {
        const quint32 type = u32(d + at);
        const quint32 size = u32(d + at + 4);
        if (type == kEmrComment && size >= 12 + kSvgCommentTag.size()) {
            const quint32 count = u32(d + at + 8);
            const QByteArray data = emf.mid(at + 12, std::min<qint64>(count, size - 12));
            if (data.startsWith(kSvgCommentTag))
                return data.mid(kSvgCommentTag.size());
        }
        if (type == 14 || size < 8) // EMR_EOF
            break;
        at += size;
    }
    return {};
}

QByteArray EmfToSvg(const QByteArray& bytes, QString* error)
{
    if (!CheckEmf(bytes, error))
        return {};
    generatorOptions options{};
    char empty[] = "";
    options.nameSpace = empty;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    QByteArray input = bytes; // the converter takes a writable buffer
    // A description of no characters is read up to a terminating zero, wherever its offset
    // points: without characters it has no place either.
    if (u32(reinterpret_cast<const uchar*>(input.constData()) + 60) == 0)
        qToLittleEndian<quint32>(0, input.data() + 64);
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &out, &outLength, &options);
    QByteArray svg;
    if (ok == 1 && out)
        svg = QByteArray(out, qsizetype(outLength));
    std::free(out);
    if (svg.isEmpty())
        fail(error, tr("The enhanced metafile could not be converted."));
    return svg;
}

std::optional<TMetafile> TMetafile::FromBytes(const QByteArray& bytes, QString* error)
{
    TMetafile m;
    if (IsEmf(bytes)) {
        const QByteArray carried = EmfSvgComment(bytes);
        const QByteArray svg = carried.isEmpty() ? EmfToSvg(bytes, error) : carried;
        if (svg.isEmpty())
            return std::nullopt;
        auto renderer = std::make_shared<QSvgRenderer>(svg);
        if (!renderer->isValid()) {
            fail(error, tr("The enhanced metafile could not be converted."));
            return std::nullopt;
        }
        m.m_kind = Kind::Emf;
        m.m_bytes = bytes;
        m.m_size = emfSize(bytes);
        if (m.m_size.isEmpty())
            m.m_size = renderer->defaultSize();
        m.m_svg = std::move(renderer);
        return m;
    }
    TWmfInfo info;
    if (!ParseWmf(bytes, &info, error))
        return std::nullopt;
    m.m_kind = Kind::Wmf;
    if (info.placeable) {
        m.m_bytes = bytes;
    } else {
        const PlaceableBox box = placeableBox(info);
        m.m_bytes = PlaceableWmfHeader(box.bounds, box.unitsPerInch) + bytes;
        if (!ParseWmf(m.m_bytes, &info, error))
            return std::nullopt;
    }
    m.m_size = WmfNaturalSize(info);
    if (m.m_size.isEmpty())
        m.m_size = QSize(96, 96);
    return m;
}

std::optional<TMetafile> TMetafile::FromSvg(const QByteArray& svg, QString* error)
{
    auto renderer = std::make_shared<QSvgRenderer>(svg);
    if (!renderer->isValid()) {
        fail(error, tr("This is not an SVG drawing."));
        return std::nullopt;
    }
    QSize size = renderer->defaultSize();
    if (size.isEmpty())
        size = renderer->viewBox().size();
    if (size.isEmpty()) {
        fail(error, tr("The SVG drawing has no size."));
        return std::nullopt;
    }
    size = size.boundedTo(QSize(kMaxImageSide, kMaxImageSide));
    // The bitmap other readers show: the drawing at its own size (at most about a million
    // pixels), as the program stores bitmaps; this program draws the SVG itself.
    const double scale = std::min(1.0, std::sqrt(1e6 / (double(size.width()) * size.height())));
    const QSize pixels(std::max(1, int(std::lround(size.width() * scale))),
                       std::max(1, int(std::lround(size.height() * scale))));
    QImage bitmap(pixels, QImage::Format_RGB32);
    if (bitmap.isNull()) {
        fail(error, tr("The SVG drawing is too large."));
        return std::nullopt;
    }
    bitmap.fill(Qt::white);
    {
        QPainter p(&bitmap);
        renderer->render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    TMetafile m;
    m.m_kind = Kind::Emf;
    m.m_bytes = svgEmf(svg, size, bitmap);
    m.m_size = emfSize(m.m_bytes);
    m.m_svg = std::move(renderer);
    return m;
}

void TMetafile::draw(QPainter& painter, const QRectF& target) const
{
    if (target.isEmpty())
        return;
    if (m_kind == Kind::Emf) {
        if (m_svg)
            m_svg->render(&painter, target);
        return;
    }
    PlayWmf(painter, m_bytes, target);
}

QImage TMetafile::render(QSize size, QColor background) const
{
    if (!ImageSizeAllowed(size.width(), size.height()))
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(background);
    QPainter p(&image);
    draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage DrawRichTextMetafile(bool enhanced, const QByteArray& bytes, QSize size)
{
    if (!ImageSizeAllowed(size.width(), size.height()))
        return QImage();
    if (enhanced) {
        const auto m = TMetafile::FromBytes(bytes, nullptr);
        return m && m->kind() == TMetafile::Kind::Emf ? m->render(size) : QImage();
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (!PlayWmf(p, bytes, QRectF(0, 0, size.width(), size.height()), QRect(QPoint(0, 0), size)))
        return QImage();
    return image;
}

} // namespace orv
