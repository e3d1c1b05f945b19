#pragma once
// Metafile pictures: Windows metafiles (played by our own player) and enhanced metafiles
// (turned into SVG by libemf2svg and drawn by Qt's SVG renderer). A metafile keeps the bytes it
// was made from, so that it is stored again exactly as it came.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;

namespace orv {

constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"
// An enhanced metafile is converted up to this many records.
constexpr int kMaxEmfRecords = 1'000'000;

// True when the converter's call to shut fontconfig down reaches this program's harmless
// stand-in, so that no picture ends fontconfig for the rest of the process.
bool FontconfigShutdownDisabled();

// The SVG drawing an enhanced metafile made by FromSvg carries; empty for any other.
QByteArray EmfSvgComment(const QByteArray& emf);

// True when the bytes begin with an enhanced metafile header.
bool IsEmf(const QByteArray& bytes);
// Checks the header and that every record lies within the bytes; false and a message if not.
bool CheckEmf(const QByteArray& bytes, QString* error);
// The SVG drawing of an enhanced metafile; empty and a message when it cannot be converted.
QByteArray EmfToSvg(const QByteArray& bytes, QString* error);

class TMetafile
{
public:
    enum class Kind { Wmf, Emf };

    // An enhanced metafile, or a Windows metafile with or without the placeable header (one
    // without it is given a header whose bounding box is its window taken as pixels, in units
    // of 2540 per inch). Nothing and a message when the bytes are neither.
    // An enhanced metafile made by FromSvg is drawn from the SVG drawing it carries.
    static std::optional<TMetafile> FromBytes(const QByteArray& bytes, QString* error);
    // An SVG drawing, drawn as vector graphics at its own size. It is stored as an enhanced
    // metafile that any reader of those shows (a bitmap of the drawing) and that carries the
    // SVG in a comment record, from which this program draws it again.
    static std::optional<TMetafile> FromSvg(const QByteArray& svg, QString* error);

    Kind kind() const { return m_kind; }
    // What a picture stores: the enhanced metafile, or the placeable Windows metafile.
    const QByteArray& bytes() const { return m_bytes; }
    // The size in page pixels (96 per inch) the header gives.
    QSize size() const { return m_size; }
    // Draws the metafile stretched into the target (painter coordinates).
    void draw(QPainter& painter, const QRectF& target) const;
    // The drawing at a size, on a background.
    QImage render(QSize size, QColor background = Qt::transparent) const;

private:
    Kind m_kind = Kind::Wmf;
    QByteArray m_bytes;
    QSize m_size;
    std::shared_ptr<QSvgRenderer> m_svg; // enhanced metafiles, converted once
};

// Draws a metafile picture of rich text into an image of `size` pixels: an enhanced metafile,
// or a Windows metafile without the placeable header (its records' window is the frame, or
// else the picture's box). A null image when it cannot.
QImage DrawRichTextMetafile(bool enhanced, const QByteArray& bytes, QSize size);

} // namespace orv
