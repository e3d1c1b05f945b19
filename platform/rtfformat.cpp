/*
 * Bridges RTF character attributes and Qt's text model: underline kinds, image resource names, a
 * virtual paint device whose resolution follows a zoom, one shared such device at 100%, and the 16
 * basic RTF colours with a reverse lookup. An underline is stored twice, as Qt's underline style
 * and as the exact kind in the kRtfUnderlineKind property. Qt can draw only a few styles, so the
 * property keeps kinds such as thick, long-dash or double-wave that the style alone would lose.
 * RtfUnderlineOf trusts the property first and maps the style only when the property is absent or
 * out of range.
 */
#include "platform/rtfformat.h"

#include <QTextCharFormat>

namespace orv {

RtfUnderline RtfUnderlineOf(const QTextCharFormat& format)
{
    if (format.hasProperty(kRtfUnderlineKind)) {
        const int kind = format.intProperty(kRtfUnderlineKind);
        // A stored value outside None..DoubleWave is ignored, and the Qt style decides.
        if (kind >= int(RtfUnderline::None) && kind <= int(RtfUnderline::DoubleWave))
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
    case QTextCharFormat::SpellCheckUnderline:
        return RtfUnderline::Wave;
    // SingleUnderline and any style not listed above read as Single.
    default:
        return RtfUnderline::Single;
    }
}

void SetRtfUnderline(QTextCharFormat& format, RtfUnderline kind)
{
    // Kinds not handled in the switch, Single among them, are drawn with the single style.
    QTextCharFormat::UnderlineStyle style = QTextCharFormat::SingleUnderline;
    switch (kind) {
    case RtfUnderline::None:
        style = QTextCharFormat::NoUnderline;
        break;
    case RtfUnderline::Dotted:
    case RtfUnderline::ThickDotted:
        style = QTextCharFormat::DotLine;
        break;
    case RtfUnderline::Dash:
    case RtfUnderline::LongDash:
    case RtfUnderline::ThickDash:
        style = QTextCharFormat::DashUnderline;
        break;
    case RtfUnderline::DashDot:
        style = QTextCharFormat::DashDotLine;
        break;
    case RtfUnderline::DashDotDot:
        style = QTextCharFormat::DashDotDotLine;
        break;
    case RtfUnderline::Wave:
    case RtfUnderline::HeavyWave:
    case RtfUnderline::DoubleWave:
        style = QTextCharFormat::WaveUnderline;
        break;
    default:
        break;
    }
    format.setUnderlineStyle(style);
    // Clearing the property for None lets RtfUnderlineOf fall back to NoUnderline instead of
    // keeping a stale kind.
    if (kind == RtfUnderline::None)
        format.clearProperty(kRtfUnderlineKind);
    else
        format.setProperty(kRtfUnderlineKind, int(kind));
}

QString RtfImageName(int serial)
{
    // Serial 3 gives "orv-rtf-image:3".
    return QStringLiteral("orv-rtf-image:%1").arg(serial);
}

int RtfLayoutDevice::metric(PaintDeviceMetric metric) const
{
    // Integer arithmetic: zoom 100 gives 96 dpi, zoom 150 gives 144, zoom 33 gives 31.
    const int dpi = 96 * m_zoom / 100;
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return 100000;
    case PdmWidthMM:
    case PdmHeightMM:
        // The fixed pixel size converted to millimetres at this dpi: at 96 dpi, 25,400,000 / 960 =
        // 26458.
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
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

QPaintDevice* RtfPageDevice()
{
    // A single static device at 100% zoom, shared by every caller for the life of the program.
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
    // Colours are matched on rgb() alone; the table holds no duplicates, so at most one index can
    // match.
    for (int i = 15; i >= 0; --i)
        if (colors[size_t(i)].rgb() == color.rgb())
            return i;
    // A colour outside the table maps to index 0, black.
    return 0;
}

} // namespace orv
