/*
 * Implements the two canvases the page draws on, and the mapping of a page object's pixels onto
 * them. Canvas builds its shared helpers (cutting text to fit, outlines, filled rectangles) from
 * the virtual Fits, Fill and Line. ScreenCanvas paints through a QPainter in window pixels; it
 * builds its QFont only when first needed, so a canvas without a painter can still measure.
 * PaperCanvas converts each device-pixel position to inches with the report's XToInch and YToInch,
 * and hands the drawing to TBaseReport. CanvasPlace, made by ScreenPlace or PaperPlace, maps an
 * object's own pixels to device pixels on either medium.
 */
#include "canvas/canvas.h"

#include "print/basereport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orv {

QString Canvas::CutToFit(const QString& text, const QRect& box) const
{
    QString s = text;
    // Each pass drops one character and measures again. If not even the first character fits, the
    // result is empty.
    while (!s.isEmpty() && !Fits(s, box))
        s.chop(1);
    return s;
}

void Canvas::Fill(const QRect& rect, TColor color)
{
    // RightOf and BottomOf give the excluded right and bottom edges that the virtual Fill expects.
    Fill(rect.left(), rect.top(), RightOf(rect), BottomOf(rect), color);
}

void Canvas::Rectangle(int l, int t, int r, int b, TColor fill)
{
    if (r <= l || b <= t)
        return;
    // The fill comes first, so the outline is drawn over the fill's edge pixels.
    Fill(l, t, r, b, fill);
    Outline(l, t, r, b);
}

void Canvas::Outline(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    // The bottom row sits at b-1 and the right column at r-1 because r and b are excluded. On
    // screen Line leaves out its end point, so each edge covers l..r-1 or t..b-1.
    Line(l, t, r, t);
    Line(l, b - 1, r, b - 1);
    Line(l, t, l, b);
    Line(r - 1, t, r - 1, b);
}

// --- page objects ----------------------------------------------------------------------------

QRect CanvasPlace::Rect(double l, double t, double r, double b) const
{
    // The two corners are mapped and rounded separately. For example, with origin x 10 and scaleX
    // 1.5, l 1 and r 3 map to 11.5 and 14.5; lround rounds halves away from zero, giving 12 and
    // 15.
    const QPointF a = At(QPointF(l, t));
    const QPointF z = At(QPointF(r, b));
    return LTRB(int(std::lround(a.x())), int(std::lround(a.y())), int(std::lround(z.x())),
                int(std::lround(z.y())));
}

CanvasPlace ScreenPlace(QPoint topLeft)
{
    // Screen objects are already in window pixels, so the scale is 1 both ways.
    return CanvasPlace{QPointF(topLeft), 1, 1};
}

CanvasPlace PaperPlace(const TBaseReport& report, QPoint topLeft, double offsetXInches,
                       double offsetYInches)
{
    // Printer dots per page pixel. For example, if DpiX is 600 and DpiX / kPagePPI is 6.25, an
    // object at x 100 with an offset of 0.5 inch starts at 300 + 625 = 925 printer pixels.
    const double sx = report.DpiX() / kPagePPI;
    const double sy = report.DpiY() / kPagePPI;
    return CanvasPlace{QPointF(offsetXInches * report.DpiX() + topLeft.x() * sx,
                               offsetYInches * report.DpiY() + topLeft.y() * sy),
                       sx, sy};
}

// --- the screen -------------------------------------------------------------------------------

ScreenCanvas::ScreenCanvas(QPainter* painter, double scale) : m_painter(painter), m_scale(scale) {}

void ScreenCanvas::SetFont(const QString& name, int size, TFontStyles style, TColor color)
{
    m_fontName = name;
    m_size = size;
    m_style = style;
    // The abs keeps the pixel count non-negative even for a negative size. Clearing m_fontMade
    // makes font() rebuild the QFont from the new name, size and style.
    m_pixels = std::abs(MulDiv(size, kPagePPI, 72));
    m_fontMade = false;
    useFont(color);
}

void ScreenCanvas::SetFont(const TFont& font, float zoom, TColor color)
{
    m_font = ZoomedCanvasFont(font, zoom);
    m_fontMade = true;
    m_pixels = m_font.pixelSize();
    useFont(color);
}

void ScreenCanvas::useFont(TColor color)
{
    // A canvas that only measures has no painter, but the font is still recorded for LineHeight,
    // Ascent and Fits.
    if (m_painter) {
        m_painter->setFont(font());
        m_painter->setPen(ColorToQColor(color));
    }
}

const QFont& ScreenCanvas::font() const
{
    if (!m_fontMade) {
        m_font = TFont::MakeQFont(m_fontName, m_size, m_style);
        m_fontMade = true;
    }
    return m_font;
}

double ScreenCanvas::FontPixels(double sizes) const
{
    return m_pixels * sizes;
}

int ScreenCanvas::LineHeight() const
{
    return QFontMetrics(font()).height();
}

double ScreenCanvas::Ascent() const
{
    return QFontMetrics(font()).ascent();
}

bool ScreenCanvas::Fits(const QString& text, const QRect& box) const
{
    return QFontMetrics(font()).horizontalAdvance(text) <= box.width() + 1;
}

void ScreenCanvas::Fill(int l, int t, int r, int b, TColor color)
{
    // QRect takes a width and height, so (l, t, r, b) becomes r-l by b-t, which keeps r and b
    // excluded.
    if (m_painter && r > l && b > t)
        m_painter->fillRect(QRect(l, t, r - l, b - t), ColorToQColor(color));
}

void ScreenCanvas::Line(int x1, int y1, int x2, int y2)
{
    // Only horizontal and vertical lines are drawn; a diagonal line or a single point draws
    // nothing. Each line is a one-pixel fill that runs from the start point up to, but not
    // including, the end point. For example, (5,2) to (9,2) fills x 5..8, and (9,2) to (5,2) fills
    // x 6..9.
    if (y1 == y2) {
        if (x1 < x2)
            Fill(x1, y1, x2, y1 + 1, clBlack);
        else if (x2 < x1)
            Fill(x2 + 1, y1, x1 + 1, y1 + 1, clBlack);
    } else if (x1 == x2) {
        if (y1 < y2)
            Fill(x1, y1, x1 + 1, y2, clBlack);
        else
            Fill(x1, y2 + 1, x1 + 1, y1 + 1, clBlack);
    }
}

void ScreenCanvas::Frame(const QRect& box)
{
    Outline(box.left(), box.top(), RightOf(box), BottomOf(box));
}

void ScreenCanvas::Text(const QRect& box, int align, const QString& text)
{
    // TextSingleLine makes Qt treat line breaks as spaces, so the text stays on one line.
    if (m_painter && box.width() > 0 && box.height() > 0 && !text.isEmpty())
        m_painter->drawText(box, align | Qt::TextSingleLine, text);
}

void ScreenCanvas::ClippedText(const QRect& clip, QPointF corner, int angle, const QString& text)
{
    if (!m_painter)
        return;
    QPainter& p = *m_painter;
    p.save();
    // When a clip is already active the new one is intersected with it, so an enclosing clip stays
    // in force.
    p.setClipRect(clip, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.translate(corner);
    // Angles count counter-clockwise; the painter turns clockwise.
    p.rotate(-angle);
    // After the translation the origin is the line's top-left corner, so the baseline is drawn one
    // ascent below it.
    p.drawText(QPointF(0, Ascent()), text);
    // The restore undoes the clip, translation and rotation together.
    p.restore();
}

QPainterPath ScreenCanvas::TextPath(const QString& text, QPointF baseline) const
{
    QPainterPath path;
    path.addText(baseline, font(), text);
    return path;
}

void ScreenCanvas::FillPath(const QPainterPath& path, TColor color)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->fillPath(path, ColorToQColor(color));
    m_painter->restore();
}

void ScreenCanvas::Stroke(const QPainterPath& path, TColor color, int width, Qt::PenStyle style)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    // A Qt pen of width 0 is a cosmetic hairline, so the minimum of 1 keeps the line one device
    // pixel wide.
    m_painter->setPen(QPen(ColorToQColor(color), std::max(1, width), style));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPath(path);
    m_painter->restore();
}

void ScreenCanvas::Tile(const QRect& area, const QImage& picture, QSizeF tile)
{
    if (!m_painter || area.isEmpty() || picture.isNull())
        return;
    // The tile size is rounded to whole pixels, at least 1 by 1. The picture is scaled only when
    // its size differs from that.
    const QSize size(std::max(1, int(std::lround(tile.width()))),
                     std::max(1, int(std::lround(tile.height()))));
    // One fill with the stretched picture as its pattern, however small the picture.
    const QImage pattern =
        picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio);
    if (pattern.isNull())
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The brush origin sits at the area's corner, so the first copy starts there and not at the
    // painter's origin.
    m_painter->setBrushOrigin(area.topLeft());
    m_painter->fillRect(area, QBrush(pattern));
    m_painter->restore();
}

void ScreenCanvas::BeginClip(const QRect& box)
{
    if (!m_painter)
        return;
    // This save pairs with the restore in EndClip, so each BeginClip needs its matching EndClip to
    // keep the painter's state stack balanced.
    m_painter->save();
    m_painter->setClipRect(box, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void ScreenCanvas::BeginClip(const QPainterPath& path)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setClipPath(path, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void ScreenCanvas::EndClip()
{
    if (!m_painter)
        return;
    // The clip comes back as it was; the font and colour set inside it stay.
    const QFont font = m_painter->font();
    const QPen pen = m_painter->pen();
    m_painter->restore();
    m_painter->setFont(font);
    m_painter->setPen(pen);
}

// --- paper ------------------------------------------------------------------------------------

PaperCanvas::PaperCanvas(TBaseReport& report) : m_report(report)
{
    // Stroke changes the pen, then calls setLinePen again to put the black line pen back.
    setLinePen();
    m_report.SetTextBackground(true);
}

void PaperCanvas::setLinePen()
{
    m_report.SetPen(clBlack, Qt::SolidLine, 1);
}

double PaperCanvas::Scale() const
{
    return m_report.DpiX() / kPagePPI;
}

int PaperCanvas::Margin(int pagePixels) const
{
    // For example, 10 page pixels at a DpiX / kPagePPI of 6.25 give 62.5, which rounds to 63.
    return int(std::lround(pagePixels * m_report.DpiX() / kPagePPI));
}

void PaperCanvas::SetFont(const QString& name, int size, TFontStyles style, TColor color)
{
    m_report.SetFont(name, size);
    m_report.SetFontColor(color);
    m_report.SetBold(style & fsBold);
    m_report.SetItalic(style & fsItalic);
    m_report.SetUnderline(style & fsUnderline);
    // Strike-out is cleared every time, and style's strike-out bit is never read.
    m_report.SetStrikeOut(false);
}

void PaperCanvas::SetFont(const TFont& font, float, TColor color)
{
    // Paper takes the points the font is drawn at at zoom 1.
    SetFont(font.Name(), ZoomedPoints(font, 1.0), font.Style(), color);
}

double PaperCanvas::FontPixels(double sizes) const
{
    // The report's font height is scaled by sizes and converted with the vertical resolution.
    return m_report.FontHeight() * sizes * m_report.DpiY();
}

int PaperCanvas::LineHeight() const
{
    return int(std::lround((m_report.FontAscent() + m_report.FontDescent()) * m_report.DpiY()));
}

double PaperCanvas::Ascent() const
{
    return m_report.FontAscent() * m_report.DpiY();
}

bool PaperCanvas::Fits(const QString& text, const QRect& box) const
{
    // The comparison is made in inches: the box's width in pixels, right edge included, converted
    // with XToInch.
    return m_report.TextWidth(text) <= m_report.XToInch(RightOf(box) - box.left() + 1);
}

void PaperCanvas::Fill(int l, int t, int r, int b, TColor color)
{
    if (r <= l || b <= t)
        return;
    // The brush stays set after the fill. Frame sets its own brush.
    m_report.SetBrush(color, Qt::SolidPattern);
    m_report.FillRect(LTRB(l, t, r, b));
}

void PaperCanvas::Line(int x1, int y1, int x2, int y2)
{
    m_report.MoveTo(m_report.XToInch(x1), m_report.YToInch(y1));
    m_report.LineTo(m_report.XToInch(x2), m_report.YToInch(y2));
}

void PaperCanvas::Frame(const QRect& box)
{
    TBaseReport& r = m_report;
    // With NoBrush the rectangle is only outlined, not filled white.
    r.SetBrush(clWhite, Qt::NoBrush);
    r.Rectangle(r.XToInch(box.left()), r.YToInch(box.top()), r.XToInch(RightOf(box)),
                r.YToInch(BottomOf(box)));
}

void PaperCanvas::Text(const QRect& box, int align, const QString& text)
{
    TBaseReport& r = m_report;
    const double top = r.YToInch(box.top());
    const double bottom = r.YToInch(BottomOf(box));
    // For example, with a box 1 inch tall and a font height of 0.2, the centred case puts the
    // line's top (1 - 0.28) / 2 = 0.36 inch below the box's top.
    if (align & Qt::AlignTop)
        r.SetLineTop(top);
    else if (align & Qt::AlignBottom)
        r.SetLineBottom(bottom);
    else
        r.SetLineTop(top + (bottom - top - 1.4 * r.FontHeight()) / 2);
    // The middle column uses integer division, so an odd span centres on the left one of the two
    // middle pixels.
    if (align & Qt::AlignRight)
        r.PrintRight(text, r.XToInch(RightOf(box)) - 0.05);
    else if (align & Qt::AlignLeft)
        r.PrintLeft(text, r.XToInch(box.left()));
    else
        r.PrintCenter(text, r.XToInch((box.left() + RightOf(box)) / 2));
}

void PaperCanvas::ClippedText(const QRect& clip, QPointF corner, int angle, const QString& text)
{
    TBaseReport& r = m_report;
    const QRectF inches(QPointF(r.XToInch(clip.left()), r.YToInch(clip.top())),
                        QPointF(r.XToInch(RightOf(clip)), r.YToInch(BottomOf(clip))));
    // The rotation applies only to this text and is reset to 0, so later text prints upright.
    r.SetFontRotation(angle);
    r.PrintClipped(text, corner.x() / r.DpiX(), corner.y() / r.DpiY(), inches);
    r.SetFontRotation(0);
}

QPainterPath PaperCanvas::TextPath(const QString& text, QPointF baseline) const
{
    return m_report.TextPath(text, baseline.x() / m_report.DpiX(), baseline.y() / m_report.DpiY());
}

void PaperCanvas::FillPath(const QPainterPath& path, TColor color)
{
    // The path comes in printer pixels but the report fills in inches, so it is scaled by 1/Dpi in
    // each direction first.
    const QTransform toInches = QTransform::fromScale(1 / m_report.DpiX(), 1 / m_report.DpiY());
    m_report.FillPath(toInches.map(path), QBrush(ColorToQColor(color)));
}

void PaperCanvas::Stroke(const QPainterPath& path, TColor color, int width, Qt::PenStyle style)
{
    m_report.SetPen(color, style, std::max(1, width));
    m_report.StrokePath(path);
    setLinePen();
}

void PaperCanvas::Tile(const QRect& area, const QImage& picture, QSizeF tile)
{
    if (area.isEmpty() || picture.isNull() || tile.width() <= 0 || tile.height() <= 0)
        return;
    TBaseReport& r = m_report;
    constexpr double kTileInches = 0.5;
    constexpr double kOverlapInches = 0.01;
    // This is how many copies make one drawn tile at least half an inch. For example, at 600 DPI a
    // 20-pixel tile needs ceil(300 / 20) = 15 copies across.
    const int repeatX = std::max(1, int(std::ceil(kTileInches * r.DpiX() / tile.width())));
    const int repeatY = std::max(1, int(std::ceil(kTileInches * r.DpiY() / tile.height())));
    QImage image = picture;
    if (repeatX > 1 || repeatY > 1) {
        // The repeat is built from the picture's own pixels; the stretch to the tile size happens
        // when the image is drawn.
        image = QImage(picture.width() * repeatX, picture.height() * repeatY, QImage::Format_RGB32);
        if (image.isNull())
            return;
        QPainter p(&image);
        for (int j = 0; j < repeatY; ++j)
            for (int i = 0; i < repeatX; ++i)
                p.drawImage(i * picture.width(), j * picture.height(), picture);
    }
    const int tw = std::max(1, int(std::lround(tile.width() * repeatX)));
    const int th = std::max(1, int(std::lround(tile.height() * repeatY)));
    // The spans reach one tile past the area, so its far edges are covered even when the area is
    // not a whole number of tiles.
    const int spanX = area.width() + tw;
    const int spanY = area.height() + th;
    for (int y = 0; y < spanY; y += th)
        for (int x = 0; x < spanX; x += tw) {
            const double left = r.XToInch(area.left() + x);
            const double top = r.YToInch(area.top() + y);
            // Each tile reaches kOverlapInches into its right and lower neighbours.
            r.DrawImage(r.RectToPixels(left, top, left + r.XToInch(tw) + kOverlapInches,
                                       top + r.YToInch(th) + kOverlapInches),
                        image);
        }
}

void PaperCanvas::BeginClip(const QRect& box)
{
    QPainterPath path;
    // A box clip becomes a rectangular path, so both overloads use the report's path clip.
    path.addRect(QRectF(box));
    m_report.BeginClip(path);
}

void PaperCanvas::BeginClip(const QPainterPath& path)
{
    m_report.BeginClip(path);
}

void PaperCanvas::EndClip()
{
    m_report.EndClip();
}

QPainter* PaperCanvas::Painter() const
{
    return m_report.Painter();
}

} // namespace orv
