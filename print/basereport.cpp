/*
 * Lets callers draw on a sheet in inches: positions are rounded to printer pixels at the report's
 * DpiX × DpiY, and shapes, text and pictures go through a QPainter. Pen, brush, font, current
 * point and baseline are kept as members and applied inside a save/restore around each call, so no
 * setting leaks into the painter. Every drawing call first passes active(), which throws
 * EReportError unless the painter is running. TPagedReport owns that painter: BeginPage starts the
 * job or the next sheet, and EndJob ends it and detaches the painter again.
 */
#include "print/basereport.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// Font sizes a damaged document may carry are held to what a sheet can show.
constexpr double kMinPoints = 0.5;
constexpr double kMaxPoints = 2000;

// Text is measured on an image device at the default 96 dots per inch with the font scaled to
// the printer's pixel size, so that measuring works before a job starts and gives the same
// numbers on every device of the same resolution.
const QPaintDevice* measuringDevice()
{
    static const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return &device;
}

// Rounds inch × dpi to the nearest pixel, for example 1.5 inch at 300 dpi gives 450; the clamp
// keeps the product inside int range before conversion.
int toPixel(double inch, double dpi)
{
    const double v = std::clamp(inch * dpi, -1e9, 1e9);
    return int(std::lround(v));
}

} // namespace

TBaseReport::TBaseReport(QPainter* painter, double dpiX, double dpiY)
{
    attachPainter(painter, dpiX, dpiY);
}

TBaseReport::~TBaseReport() = default;

// The pen is reset to the default 1/100 inch here because its pixel width depends on the
// resolution, and the font is rebuilt because its size is derived from m_dpiY. A pen set before a
// job starts is therefore replaced when BeginPage attaches the painter. The clip depth goes to
// zero because the new painter holds no saved states for EndClip to restore.
void TBaseReport::attachPainter(QPainter* painter, double dpiX, double dpiY)
{
    m_painter = painter;
    m_clipDepth = 0;
    // A resolution of zero or below falls back to 96, so the divisions in XToInch, YToInch and the
    // font code never divide by zero.
    m_dpiX = dpiX > 0 ? dpiX : 96;
    m_dpiY = dpiY > 0 ? dpiY : 96;
    SetPen(clBlack, Qt::SolidLine, kPenHundredthInch);
    rebuildFont();
}

bool TBaseReport::Printing() const
{
    return m_painter && m_painter->isActive();
}

// Every drawing method calls this before any other check, so even an empty or pen-less call
// outside a job throws.
QPainter& TBaseReport::active() const
{
    if (!Printing())
        throw EReportError("The report is not printing: drawing needs a running print job.");
    return *m_painter;
}

// --- inches and printer pixels ---------------------------------------------------------------

int TBaseReport::XToPixel(double inch) const
{
    return toPixel(inch, m_dpiX);
}

int TBaseReport::YToPixel(double inch) const
{
    return toPixel(inch, m_dpiY);
}

double TBaseReport::XToInch(int pixel) const
{
    return pixel / m_dpiX;
}

double TBaseReport::YToInch(int pixel) const
{
    return pixel / m_dpiY;
}

// QRect built from two points includes both corners, hence the -1. At 300 dpi, (1, 1, 2, 2) gives
// columns and rows 300 to 599, which is 300 pixels wide and high.
QRect TBaseReport::RectToPixels(double left, double top, double right, double bottom) const
{
    return QRect(QPoint(XToPixel(left), YToPixel(top)),
                 QPoint(XToPixel(right) - 1, YToPixel(bottom) - 1));
}

QPointF TBaseReport::toPixels(double x, double y) const
{
    return QPointF(XToPixel(x), YToPixel(y));
}

// --- pen and brush -------------------------------------------------------------------------

void TBaseReport::SetPen(TColor color, Qt::PenStyle style, int widthPixels)
{
    // A negative width counts hundredths of an inch at m_dpiX: -3 at 600 dpi gives 18 pixels, and
    // -1 at 96 dpi gives 0.96, which is raised to 1. A width of 0 also becomes 1.
    m_penColor = ColorToQColor(color);
    m_penStyle = style;
    if (widthPixels < 0)
        m_penWidth = std::max(1, int(std::lround(-double(widthPixels) * m_dpiX / 100.0)));
    else
        m_penWidth = std::max(1, widthPixels);
}

void TBaseReport::SetBrush(TColor color, Qt::BrushStyle style)
{
    m_brushColor = ColorToQColor(color);
    m_brushStyle = style;
}

void TBaseReport::applyPen(QPainter& p) const
{
    if (m_penStyle == Qt::NoPen) {
        p.setPen(Qt::NoPen);
        return;
    }
    // Square caps and miter joins make line ends and corners reach the full geometric extent.
    QPen pen(m_penColor, m_penWidth, m_penStyle, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
}

void TBaseReport::applyBrush(QPainter& p) const
{
    p.setBrush(QBrush(m_brushColor, m_brushStyle));
}

// --- shapes --------------------------------------------------------------------------------

void TBaseReport::FillRect(const QRect& pixels)
{
    QPainter& p = active();
    // An empty rectangle or Qt::NoBrush draws nothing, but only after active() has checked that a
    // job runs.
    if (pixels.width() <= 0 || pixels.height() <= 0 || m_brushStyle == Qt::NoBrush)
        return;
    p.fillRect(pixels, QBrush(m_brushColor, m_brushStyle));
}

void TBaseReport::MoveTo(double x, double y)
{
    m_current = QPointF(x, y);
}

void TBaseReport::LineTo(double x, double y)
{
    QPainter& p = active();
    const QPointF from = toPixels(m_current.x(), m_current.y());
    const QPointF to = toPixels(x, y);
    // The current point moves even when no line is drawn, so MoveTo/LineTo chains stay continuous
    // with Qt::NoPen.
    m_current = QPointF(x, y);
    if (m_penStyle == Qt::NoPen)
        return;
    p.save();
    applyPen(p);
    p.drawLine(from, to);
    p.restore();
}

void TBaseReport::Rectangle(double left, double top, double right, double bottom)
{
    QPainter& p = active();
    p.save();
    applyPen(p);
    applyBrush(p);
    // normalized() lets callers pass the edges in either order.
    p.drawRect(QRectF(toPixels(left, top), toPixels(right, bottom)).normalized());
    p.restore();
}

void TBaseReport::Ellipse(double left, double top, double right, double bottom)
{
    QPainter& p = active();
    p.save();
    applyPen(p);
    applyBrush(p);
    p.drawEllipse(QRectF(toPixels(left, top), toPixels(right, bottom)).normalized());
    p.restore();
}

void TBaseReport::Polygon(const QPolygonF& inches)
{
    QPainterPath path;
    path.addPolygon(inches);
    path.closeSubpath();
    DrawPath(path);
}

void TBaseReport::DrawPath(const QPainterPath& inches)
{
    QPainter& p = active();
    p.save();
    applyPen(p);
    applyBrush(p);
    // The path's coordinates are scaled, not the painter. Scaling the painter would scale the pen
    // width by the dpi as well.
    p.drawPath(QTransform::fromScale(m_dpiX, m_dpiY).map(inches));
    p.restore();
}

void TBaseReport::FillPath(const QPainterPath& inches, const QBrush& brush)
{
    QPainter& p = active();
    p.save();
    // Scaling the painter here interprets the brush's patterns and gradients in inches too.
    p.scale(m_dpiX, m_dpiY);
    p.fillPath(inches, brush);
    p.restore();
}

void TBaseReport::StrokePath(const QPainterPath& pixels)
{
    QPainter& p = active();
    if (m_penStyle == Qt::NoPen)
        return;
    p.save();
    applyPen(p);
    p.setBrush(Qt::NoBrush);
    p.drawPath(pixels);
    p.restore();
}

// --- clipping ------------------------------------------------------------------------------

void TBaseReport::BeginClip(const QPainterPath& pixels)
{
    QPainter& p = active();
    p.save();
    // Each BeginClip saves painter state, and EndClip restores it, which also undoes this clip.
    // m_clipDepth counts these saves so that surplus EndClip calls restore nothing.
    p.setClipPath(pixels, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    ++m_clipDepth;
}

void TBaseReport::EndClip()
{
    // After a job ends, attachPainter has already set the depth to zero, so a late EndClip does
    // nothing.
    if (m_clipDepth == 0 || !Printing())
        return;
    --m_clipDepth;
    m_painter->restore();
}

// --- fonts and text ------------------------------------------------------------------------

void TBaseReport::rebuildFont()
{
    QFont f(m_fontName);
    // The printer's pixel size of the font, as a point size on the 96 dpi measuring device;
    // drawing rescales it to the painter's device (see printAt).
    f.setPointSizeF(m_points * m_dpiY / 96.0);
    f.setBold(m_bold);
    f.setItalic(m_italic);
    f.setUnderline(m_underline);
    f.setStrikeOut(m_strikeOut);
    m_font = f;
}

void TBaseReport::SetFont(const QString& name, double points)
{
    m_fontName = name;
    // Infinite or NaN sizes fall back to 10 pt; other sizes are clamped to the range above.
    m_points = std::isfinite(points) ? std::clamp(points, kMinPoints, kMaxPoints) : 10;
    rebuildFont();
}

void TBaseReport::SetFontColor(TColor color)
{
    m_fontColor = ColorToQColor(color);
}

void TBaseReport::SetBold(bool on)
{
    m_bold = on;
    rebuildFont();
}

void TBaseReport::SetItalic(bool on)
{
    m_italic = on;
    rebuildFont();
}

void TBaseReport::SetUnderline(bool on)
{
    m_underline = on;
    rebuildFont();
}

void TBaseReport::SetStrikeOut(bool on)
{
    m_strikeOut = on;
    rebuildFont();
}

void TBaseReport::SetFontRotation(int degrees)
{
    // The sign is kept: 450 becomes 90, and -90 stays -90.
    m_rotation = degrees % 360;
}

double TBaseReport::FontHeight() const
{
    // The nominal size, not the font's measured line height.
    return m_points / 72.0;
}

double TBaseReport::FontAscent() const
{
    // The font is scaled by m_dpiY/96 on a 96 dpi device, so its metric pixels are printer rows;
    // dividing by m_dpiY gives inches. TextWidth divides by m_dpiY for the same reason.
    return QFontMetricsF(m_font, measuringDevice()).ascent() / m_dpiY;
}

double TBaseReport::FontDescent() const
{
    return QFontMetricsF(m_font, measuringDevice()).descent() / m_dpiY;
}

double TBaseReport::TextWidth(const QString& text) const
{
    return QFontMetricsF(m_font, measuringDevice()).horizontalAdvance(text) / m_dpiY;
}

QPainterPath TBaseReport::TextPath(const QString& text, double x, double baseline) const
{
    QFont font = m_font;
    // The glyphs at the printer's pixel size, whatever resolution the system assumes for points.
    font.setPixelSize(std::max(1, int(std::lround(m_points * m_dpiY / 72.0))));
    QPainterPath path;
    path.addText(QPointF(x * m_dpiX, baseline * m_dpiY), font, text);
    return path;
}

void TBaseReport::SetLineTop(double y)
{
    // The baseline is placed with the current font's ascent, so the font has to be set first.
    // Changing the font afterwards does not move the baseline.
    m_baseline = y + FontAscent();
}

void TBaseReport::SetLineBottom(double y)
{
    m_baseline = y - FontDescent();
}

void TBaseReport::printAt(const QString& text, double x)
{
    QPainter& p = active();
    if (text.isEmpty())
        return;
    p.save();
    QFont font = m_font;
    const int deviceDpi = p.device() ? p.device()->logicalDpiY() : 96;
    // The point size is chosen so that the device's own logical dpi turns it into m_points ×
    // m_dpiY / 72 pixels, the same glyph size as the measured one.
    font.setPointSizeF(m_points * m_dpiY / std::max(1, deviceDpi));
    p.setFont(font);
    p.translate(x * m_dpiX, m_baseline * m_dpiY);
    if (m_rotation != 0)
        p.rotate(-m_rotation);
    if (!m_textTransparent) {
        const QFontMetricsF fm(m_font, measuringDevice());
        // The advance is measured in printer rows (see FontAscent), so it is rescaled by
        // m_dpiX/m_dpiY to columns. The box is filled in the rotated frame, before the text.
        p.fillRect(QRectF(0, -fm.ascent(), fm.horizontalAdvance(text) * m_dpiX / m_dpiY,
                          fm.ascent() + fm.descent()),
                   m_textBack);
    }
    p.setPen(m_fontColor);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

void TBaseReport::PrintLeft(const QString& text, double x)
{
    printAt(text, x);
}

void TBaseReport::PrintCenter(const QString& text, double x)
{
    // The shift is in inches along the sheet's x axis, using the unrotated width.
    printAt(text, x - TextWidth(text) / 2);
}

void TBaseReport::PrintRight(const QString& text, double x)
{
    printAt(text, x - TextWidth(text));
}

void TBaseReport::PrintClipped(const QString& text, double x, double y, const QRectF& clipInches)
{
    QPainter& p = active();
    p.save();
    const QRectF clip(QPointF(clipInches.left() * m_dpiX, clipInches.top() * m_dpiY),
                      QPointF(clipInches.right() * m_dpiX, clipInches.bottom() * m_dpiY));
    // The clip is set before the translation, so it stays in sheet pixels.
    p.setClipRect(clip.normalized(), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // The line's top-left corner at (x, y) means the baseline lies the ascent below it,
    // measured across the text's own direction.
    const double ascentPx = QFontMetricsF(m_font, measuringDevice()).ascent();
    const double saved = m_baseline;
    const int rotation = m_rotation;
    p.translate(x * m_dpiX, y * m_dpiY);
    if (rotation != 0)
        p.rotate(-rotation);
    // Applied after the rotation, this moves the baseline down along the text's own vertical
    // direction.
    p.translate(0, ascentPx);
    // printAt places text at m_baseline and applies m_rotation itself, so both are zeroed to stop
    // them from being applied a second time. Both are restored on every path, including when
    // printAt throws.
    m_baseline = 0;
    m_rotation = 0;
    try {
        printAt(text, 0);
    } catch (...) {
        m_baseline = saved;
        m_rotation = rotation;
        p.restore();
        throw;
    }
    m_baseline = saved;
    m_rotation = rotation;
    p.restore();
}

void TBaseReport::SetTextBackground(bool transparent, TColor color)
{
    m_textTransparent = transparent;
    m_textBack = ColorToQColor(color);
}

// --- pictures ------------------------------------------------------------------------------

void TBaseReport::StretchDraw(const QRect& pixels, const QPicture& picture)
{
    QPainter& p = active();
    const QRect bounds = picture.boundingRect();
    if (pixels.width() <= 0 || pixels.height() <= 0 || bounds.width() <= 0 || bounds.height() <= 0)
        return;
    // Playing a picture scales it by the device's resolution against the picture's own; the
    // stretch takes that factor out again.
    const QPaintDevice* device = p.device();
    // For example, a 96 dpi picture played on a 600 dpi device would be enlarged by 600/96; fx =
    // 0.16 cancels that.
    const double fx = device ? double(picture.logicalDpiX()) / device->logicalDpiX() : 1.0;
    const double fy = device ? double(picture.logicalDpiY()) / device->logicalDpiY() : 1.0;
    p.save();
    p.setClipRect(pixels, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.translate(pixels.topLeft());
    p.scale(double(pixels.width()) / bounds.width() * fx,
            double(pixels.height()) / bounds.height() * fy);
    p.setRenderHint(QPainter::LosslessImageRendering);
    // Drawing at minus the bounds' corner puts the picture's bounding rectangle exactly onto the
    // target's top-left corner.
    p.drawPicture(-bounds.topLeft(), picture);
    p.restore();
}

void TBaseReport::DrawImage(const QRect& pixels, const QImage& image)
{
    QPainter& p = active();
    if (pixels.width() <= 0 || pixels.height() <= 0 || image.isNull())
        return;
    p.save();
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.drawImage(pixels, image);
    p.restore();
}

// --- paged devices -------------------------------------------------------------------------

TPagedReport::TPagedReport(QPagedPaintDevice* device)
    : TBaseReport(nullptr, device ? device->logicalDpiX() : 96,
                  device ? device->logicalDpiY() : 96),
      m_device(device)
{
}

// EndJob's result is dropped here; call it first to learn whether the device failed.
TPagedReport::~TPagedReport()
{
    EndJob();
}

void TPagedReport::applyLayout()
{
    QPageLayout layout = m_device->pageLayout();
    const auto orientation =
        Orientation() == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // A running job refuses any new layout, even an equal one (and says so on stderr): the
    // pages after the first of a job keep the layout they already have.
    if (layout.mode() == QPageLayout::FullPageMode && layout.orientation() == orientation)
        return;
    layout.setMode(QPageLayout::FullPageMode);
    layout.setOrientation(orientation);
    m_device->setPageLayout(layout);
}

void TPagedReport::BeginPage()
{
    if (!m_device)
        throw EReportError("There is no printer to print on.");
    applyLayout();
    if (!m_ownPainter) {
        m_ownPainter = std::make_unique<QPainter>();
        // On failure the painter is dropped, so a later BeginPage tries to start the job again.
        if (!m_ownPainter->begin(m_device)) {
            m_ownPainter.reset();
            throw EReportError("The print job could not be started.");
        }
        m_ownPainter->setRenderHint(QPainter::LosslessImageRendering);
        attachPainter(m_ownPainter.get(), m_device->logicalDpiX(), m_device->logicalDpiY());
    } else if (!m_device->newPage()) {
        throw EReportError("The printer could not start a new sheet.");
    }
    // Nothing shows beyond the sheet: a picture that runs past its edge is cut there, on
    // paper and in the preview alike (which would show it on the grey around the sheet).
    m_ownPainter->setClipRect(QRect(0, 0, m_device->width(), m_device->height()));
    ++m_pages;
}

bool TPagedReport::EndJob()
{
    // Without a running job there is nothing to end, so repeated calls and the destructor after an
    // explicit EndJob return true.
    if (!m_ownPainter)
        return true;
    const bool ok = m_ownPainter->end();
    m_ownPainter.reset();
    // Detaching the painter makes Printing() false and resets pen and clip depth. m_pages keeps
    // counting into a following job.
    attachPainter(nullptr, DpiX(), DpiY());
    return ok;
}

} // namespace orv
