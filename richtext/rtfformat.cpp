/*
 * Keeps the RTF-specific parts of character formatting in step with Qt's own. An underline kind is
 * stored as a property beside Qt's line style and trusted only while the two still agree, so
 * changes made through Qt win. The layout device answers page metrics from a zoom, giving 96
 * pixels per inch times the zoom, and fonts taken from stored settings get their colour forced
 * onto the 16 basic colours.
 */
#include "richtext/rtfformat.h"

#include "core/colors.h"
#include "core/font.h"

#include <QTextCharFormat>

namespace orv {

namespace {
// Kinds Qt cannot draw apart (Single, Double, Thick, Words) fall to the default and are drawn as a
// single line.
QTextCharFormat::UnderlineStyle qtStyleOf(RtfUnderline kind)
{
    switch (kind) {
    case RtfUnderline::None:
        return QTextCharFormat::NoUnderline;
    case RtfUnderline::Dotted:
    case RtfUnderline::ThickDotted:
        return QTextCharFormat::DotLine;
    case RtfUnderline::Dash:
    case RtfUnderline::LongDash:
    case RtfUnderline::ThickDash:
        return QTextCharFormat::DashUnderline;
    case RtfUnderline::DashDot:
        return QTextCharFormat::DashDotLine;
    case RtfUnderline::DashDotDot:
        return QTextCharFormat::DashDotDotLine;
    case RtfUnderline::Wave:
    case RtfUnderline::HeavyWave:
    case RtfUnderline::DoubleWave:
        return QTextCharFormat::WaveUnderline;
    default:
        return QTextCharFormat::SingleUnderline;
    }
}
} // namespace

RtfUnderline RtfUnderlineOf(const QTextCharFormat& format)
{
    // The kept kind counts only while Qt's line style still agrees with it: an editor that
    // switches the underline off or to another style through Qt leaves the kind stale.
    if (format.hasProperty(kRtfUnderlineKind)) {
        // A stored number outside None..DoubleWave is ignored and the Qt style decides instead.
        const int kind = format.intProperty(kRtfUnderlineKind);
        // Example: Double is stored with SingleUnderline; if an editor later sets DashUnderline,
        // qtStyleOf(Double) no longer matches and the result is Dash.
        if (kind >= int(RtfUnderline::None) && kind <= int(RtfUnderline::DoubleWave) &&
            qtStyleOf(RtfUnderline(kind)) == format.underlineStyle())
            return RtfUnderline(kind);
    }
    switch (format.underlineStyle()) {
    case QTextCharFormat::NoUnderline:
        return RtfUnderline::None;
    case QTextCharFormat::DashUnderline:
        return RtfUnderline::Dash;
    case QTextCharFormat::DotLine:
        return RtfUnderline::Dotted;
    case QTextCharFormat::DashDotLine:
        return RtfUnderline::DashDot;
    case QTextCharFormat::DashDotDotLine:
        return RtfUnderline::DashDotDot;
    case QTextCharFormat::WaveUnderline:
    // Qt's spell-check underline has no RTF kind of its own and reads as a wave.
    case QTextCharFormat::SpellCheckUnderline:
        return RtfUnderline::Wave;
    default:
        return RtfUnderline::Single;
    }
}

void SetRtfUnderline(QTextCharFormat& format, RtfUnderline kind)
{
    format.setUnderlineStyle(qtStyleOf(kind));
    // None drops the property, so a format without underline carries no kind at all.
    if (kind == RtfUnderline::None)
        format.clearProperty(kRtfUnderlineKind);
    else
        format.setProperty(kRtfUnderlineKind, int(kind));
}

QString RtfImageName(int serial)
{
    return QStringLiteral("orv-rtf-image:%1").arg(serial);
}

int RtfLayoutDevice::metric(PaintDeviceMetric metric) const
{
    // The zoom scales the dots per inch: 100 % gives 96, 150 % gives 144.
    const int dpi = 96 * m_zoom / 100;
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        // A fixed page of 100000 pixels each way.
        return 100000;
    case PdmWidthMM:
    case PdmHeightMM:
        // The millimetre size follows the dpi: at 96 dpi, 100000 * 254 / 960 gives 26458 mm.
        return 100000 * 254 / (dpi * 10);
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // With a pixel ratio of 1, the scaled ratio equals Qt's scale factor.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

QPaintDevice* RtfPageDevice()
{
    // One device at 100 % for the whole program, made on the first call.
    static RtfLayoutDevice device(100);
    return &device;
}

const std::array<QColor, 16>& RtfBasicColors()
{
    static const std::array<QColor, 16> colors = {
        QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
        QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
        QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(255, 255, 0),
        QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255),
    };
    return colors;
}

int RtfBasicColorIndex(const QColor& color)
{
    const auto& colors = RtfBasicColors();
    // The 16 colours are all distinct, so scanning from the top finds at most one match.
    for (int i = 15; i >= 0; --i)
        if (colors[size_t(i)].rgb() == color.rgb())
            return i;
    // A colour that matches none of them exactly becomes index 0, black.
    return 0;
}

void ApplyFontToFormat(QTextCharFormat& f, const TFont& font)
{
    f.setFontFamilies({font.Name()});
    // A size of 0 or less leaves the format's size as it is.
    if (font.Size() > 0)
        f.setFontPointSize(font.Size());
    if (font.Bold())
        f.setFontWeight(QFont::Bold);
    if (font.Italic())
        f.setFontItalic(true);
    // An underline already on the format keeps its kind; only a format without one gets Single.
    if (font.Underline() && RtfUnderlineOf(f) == RtfUnderline::None)
        SetRtfUnderline(f, RtfUnderline::Single);
    if (font.StrikeOut())
        f.setFontStrikeOut(true);
    const auto& colors = RtfBasicColors();
    // The font's colour goes through RtfBasicColorIndex, so any colour that is not exactly one of
    // the 16 is set as black.
    f.setForeground(colors[size_t(RtfBasicColorIndex(ColorToQColor(font.Color())))]);
}

} // namespace orv
