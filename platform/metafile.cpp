/*
 * Turns metafile bytes into something that can be drawn. Enhanced metafiles are checked record by
 * record, converted to SVG by emf2svg and drawn through a QSvgRenderer. Windows metafiles are
 * parsed and played directly by PlayWmf. FromBytes picks the kind from the header signature; a
 * Windows metafile without the placeable header gets one prepended, built from its natural size at
 * 2540 units per inch, so every later draw uses a fixed frame. draw and render use the stored
 * bytes or renderer, and InstallRtfMetafileRenderer hooks both kinds into the rich-text reader at
 * the size the rich text asks for.
 */
#include "platform/metafile.h"

#include "platform/imageread.h"
#include "platform/rtfformat.h"
#include "platform/rtfreader.h"
#include "platform/wmfplayer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdlib>

#include <emf2svg.h>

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
    // The frame at offsets 24 to 36 is in hundredths of a millimetre, 2540 to the inch, so a width
    // of 2540 gives 96 pixels; the subtraction is done in 64 bits so extreme coordinates cannot
    // overflow.
    const qint64 fw = qint64(s32(d + 32)) - s32(d + 24);
    const qint64 fh = qint64(s32(d + 36)) - s32(d + 28);
    auto px = [](qint64 hmm) {
        return int(std::min<qint64>(std::llround(hmm * 96.0 / 2540.0), kMaxImageSide));
    };
    if (fw > 0 && fh > 0 && px(fw) > 0 && px(fh) > 0)
        return QSize(px(fw), px(fh));
    // Bounds are inclusive device coordinates, hence the +1: left 0 and right 99 give 100 pixels.
    const qint64 bw = qint64(s32(d + 16)) - s32(d + 8) + 1;
    const qint64 bh = qint64(s32(d + 20)) - s32(d + 12) + 1;
    if (bw > 0 && bh > 0)
        return QSize(int(std::min<qint64>(bw, kMaxImageSide)),
                     int(std::min<qint64>(bh, kMaxImageSide)));
    return {};
}

} // namespace

bool IsEmf(const QByteArray& bytes)
{
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    // A header record has type 1 and the signature at offset 40, and the 88 bytes it needs must
    // all be present before they are read.
    return bytes.size() >= 88 && u32(d) == 1 && u32(d + 40) == kEmfSignature;
}

bool CheckEmf(const QByteArray& bytes, QString* error)
{
    if (!IsEmf(bytes))
        return fail(error, tr("This is not an enhanced metafile."));
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 headerSize = u32(d + 4);
    // A header that is too short, runs past the bytes or is not a multiple of 4 would put the
    // first record's offset out of step.
    if (headerSize < 88 || headerSize > bytes.size() || headerSize % 4)
        return fail(error, tr("The enhanced metafile's header is damaged."));
    // The converter reads the description and the pixel format where the header says they
    // are: both must lie within the header record.
    const quint64 descriptionChars = u32(d + 60);
    const quint64 descriptionAt = u32(d + 64);
    // Sums are taken in 64 bits so a huge offset or count cannot wrap past the check; each
    // character takes two bytes.
    if (descriptionChars > 0 &&
        (descriptionAt < 88 || descriptionAt + 2 * descriptionChars > headerSize))
        return fail(error, tr("The enhanced metafile's header is damaged."));
    // The pixel-format offset and size at 88 and 92 exist only in a header of at least 100 bytes.
    if (headerSize >= 100) {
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
        // The bound is written as a subtraction so it cannot overflow, since at + 8 is already
        // known to fit.
        if (size < 8 || size % 4 || size > bytes.size() - at)
            return fail(error, tr("The enhanced metafile holds a damaged record."));
        if (type == 14) // EMR_EOF
            return true;
        // The header comes once, first; the converter would read a later one's description
        // wherever it points.
        if (type == 1)
            return fail(error, tr("The enhanced metafile holds a damaged record."));
        // Each size is at least 8, so the walk always moves forward and ends at the bytes' end or
        // the record limit.
        at += size;
    }
    return fail(error, tr("The enhanced metafile holds too many records."));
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
    // The output buffer is released with std::free whether or not the conversion succeeded;
    // freeing a null pointer does nothing.
    const int ok = emf2svg(input.data(), size_t(input.size()), &out, &outLength, &options);
    QByteArray svg;
    if (ok == 1 && out)
        svg = QByteArray(out, qsizetype(outLength));
    std::free(out);
    // An empty result counts as failure even when the converter reports success.
    if (svg.isEmpty())
        fail(error, tr("The enhanced metafile could not be converted."));
    return svg;
}

std::optional<TMetafile> TMetafile::FromBytes(const QByteArray& bytes, QString* error)
{
    TMetafile m;
    if (IsEmf(bytes)) {
        const QByteArray svg = EmfToSvg(bytes, error);
        if (svg.isEmpty())
            return std::nullopt;
        // The renderer is shared, so copies of a TMetafile draw through the same one.
        auto renderer = std::make_shared<QSvgRenderer>(svg);
        if (!renderer->isValid()) {
            fail(error, tr("The enhanced metafile could not be converted."));
            return std::nullopt;
        }
        m.m_kind = Kind::Emf;
        m.m_bytes = bytes;
        // The SVG's own default size is used only when the header gives neither a frame nor
        // bounds.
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
        // Example: a natural size of 300 x 200 pixels gives a box of 7938 x 5292 units; with no
        // natural size, 96 x 96 gives a one-inch square of 2540 units.
        const QSize px = WmfNaturalSize(info).isEmpty() ? QSize(96, 96) : WmfNaturalSize(info);
        const QRect box(0, 0, int(std::lround(px.width() * 2540.0 / 96)),
                        int(std::lround(px.height() * 2540.0 / 96)));
        m.m_bytes = PlaceableWmfHeader(box, 2540) + bytes;
        // Parsing again makes info describe the new header, so the natural size comes from its
        // bounds and units per inch.
        if (!ParseWmf(m.m_bytes, &info, error))
            return std::nullopt;
    }
    m.m_size = WmfNaturalSize(info);
    if (m.m_size.isEmpty())
        m.m_size = QSize(96, 96);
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

void InstallRtfMetafileRenderer()
{
    SetRtfMetafileRenderer([](RtfPictureKind kind, const QByteArray& bytes, QSize size) {
        if (!ImageSizeAllowed(size.width(), size.height()))
            return QImage();
        if (kind == RtfPictureKind::EnhancedMetafile) {
            const auto m = TMetafile::FromBytes(bytes, nullptr);
            // Bytes labelled enhanced that parse only as a Windows metafile yield a null image.
            return m && m->kind() == TMetafile::Kind::Emf ? m->render(size) : QImage();
        }
        // Rich text holds Windows metafiles without the placeable header; the records' window
        // is the frame, or else the picture's box.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // The hint applies only when the records set no window; logical units then map one to one
        // onto the image's pixels.
        if (!PlayWmf(p, bytes, QRectF(0, 0, size.width(), size.height()),
                     QRect(QPoint(0, 0), size)))
            return QImage();
        return image;
    });
}

} // namespace orv
