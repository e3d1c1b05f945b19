#pragma once
// What the rich text engine keeps in a QTextDocument beyond Qt's own formats, shared by the
// RTF reader, the writer, the renderer and the editor.
//
// Units: a document is measured in page pixels (1/96 inch). RTF measures in twips (1/1440
// inch, so 15 twips make one page pixel) and font sizes in half-points; font sizes are kept
// as point sizes in the character formats and turn into pixels at 96 pixels per inch on the
// layout device below.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextFormat>
#include <array>

#include <QPaintDevice>

class QTextCharFormat;

namespace orv {
class TFont;
}

namespace orv {

constexpr int kTwipsPerPixel = 15;

// Underline kinds that RTF distinguishes. Qt draws several of them alike (double, thick and
// words-only as a single line), so the kind itself is kept in the character format and the
// writer gives back the control word that was read.
enum class RtfUnderline {
    None,
    Single,
    Double,
    Thick,
    Words,
    Dotted,
    Dash,
    DashDot,
    DashDotDot,
    Wave,
    LongDash,
    ThickDotted,
    ThickDash,
    HeavyWave,
    DoubleWave,
};

// Kinds of pictures. Bitmaps (PNG, JPEG, DIB, DDB) are decoded into the image resource and
// written back as PNG; metafiles keep their original bytes and are written back unchanged.
enum class RtfPictureKind { Bitmap = 0, WindowsMetafile = 1, EnhancedMetafile = 2 };

enum RtfFormatProperty {
    // int RtfUnderline, on character formats; absent means "as Qt's underline says".
    kRtfUnderlineKind = QTextFormat::UserProperty + 0x5200,
    // int RtfPictureKind, on image formats.
    kRtfPictureKind,
    // QByteArray: the original metafile bytes, on image formats of metafiles.
    kRtfPictureData,
    // int: the \wmetafile mapping mode (8 = anisotropic), on WMF image formats.
    kRtfMetafileMapMode,
    // QSize: the metafile's \picw/\pich (hundredths of a millimetre).
    kRtfMetafileExtent,
};

RtfUnderline RtfUnderlineOf(const QTextCharFormat& format);
// Sets both the kind and the nearest line style Qt can draw.
void SetRtfUnderline(QTextCharFormat& format, RtfUnderline kind);

// The resource name under which a picture's image is stored in the document.
QString RtfImageName(int serial);

// A paint device that only answers metrics: a page of 96 pixels per inch scaled by a zoom.
// Laying a document out on it makes font pixel sizes, indents and image sizes follow the zoom
// while line breaks stay those of the page (the width is scaled by the same factor).
class RtfLayoutDevice : public QPaintDevice
{
public:
    explicit RtfLayoutDevice(int zoomPercent = 100) : m_zoom(zoomPercent) {}
    int zoomPercent() const { return m_zoom; }
    void setZoomPercent(int percent) { m_zoom = percent; }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_zoom;
};
// The 96-pixels-per-inch device every document is laid out on for painting, so line breaks
// do not depend on the screen.
QPaintDevice* RtfPageDevice();

// The 16 basic colours of an editor's colour table: black, maroon, green, olive, navy, purple,
// teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua, white.
const std::array<QColor, 16>& RtfBasicColors();
// The index of the last basic colour equal to `color`, 0 when none is.
int RtfBasicColorIndex(const QColor& color);

// Gives `format` a stored font: family, size in points, bold, italic, underline, strike-out,
// and its colour as the nearest basic colour. Styles the font lacks are left as they are.
void ApplyFontToFormat(QTextCharFormat& format, const TFont& font);

} // namespace orv
