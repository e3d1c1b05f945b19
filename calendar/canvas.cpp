/*
 * Implements the calendar's drawing surface on two media. CalendarCanvas builds rectangles,
 * outlines and border styles from each medium's Fill and Line. ScreenCanvas turns them into
 * QPainter fills in window pixels; without a painter it only measures. PaperCanvas turns device
 * pixels into inches through the report's XToInch and YToInch and draws with the pen its
 * constructor sets. BeginClip and EndClip must come in pairs.
 */
#include "calendar/canvas.h"

#include "print/basereport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>

namespace orv {

QString CalendarCanvas::CutToFit(const QString& text, const QRect& box) const
{
    QString s = text;
    // Chops one character per measurement, so a long text costs one measurement per character
    // removed; if not even one character fits, the result is empty.
    while (!s.isEmpty() && !Fits(s, box))
        s.chop(1);
    return s;
}

void CalendarCanvas::Fill(const QRect& rect, TColor color)
{
    Fill(rect.left(), rect.top(), RightOf(rect), BottomOf(rect), color);
}

void CalendarCanvas::Rectangle(int l, int t, int r, int b, TColor fill)
{
    if (r <= l || b <= t)
        return;
    // The fill goes first so that the outline is drawn over its edge pixels.
    Fill(l, t, r, b, fill);
    Outline(l, t, r, b);
}

void CalendarCanvas::Outline(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    Line(l, t, r, t);
    // Right and bottom are excluded, so the edges sit on b-1 and r-1: l=0, r=10 outlines columns 0
    // to 9.
    Line(l, b - 1, r, b - 1);
    Line(l, t, l, b);
    Line(r - 1, t, r - 1, b);
}

void CalendarCanvas::Border(const QRect& rect, TCalBorderStyle style)
{
    const int L = rect.left();
    const int T = rect.top();
    const int R = RightOf(rect);
    const int B = BottomOf(rect);
    switch (style) {
    case cbNone:
        break;
    case cbAll:
        Line(L, T, R, T);
        // The four lines run as a closed cycle. On screen each line leaves its end point
        // unpainted, and the next line starts there, so every corner is still painted.
        Line(R, T, R, B);
        Line(R, B, L, B);
        Line(L, B, L, T);
        break;
    case cbTop:
        Line(L, T, R, T);
        break;
    case cbBottom:
        Line(L, B, R, B);
        break;
    case cbTopBottom:
        Line(L, T, R, T);
        Line(L, B, R, B);
        break;
    }
}

// --- the screen -------------------------------------------------------------------------------

ScreenCanvas::ScreenCanvas(QPainter* painter, double scale) : m_painter(painter), m_scale(scale) {}

void ScreenCanvas::SetFont(const QString& name, int size, TFontStyles style, TColor color)
{
    m_fontName = name;
    m_size = size;
    m_style = style;
    m_fontMade = false;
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
    // Turns the point size into page pixels through MulDiv with kPagePPI over 72. std::abs keeps
    // the result non-negative when m_size is negative.
    return std::abs(MulDiv(m_size, kPagePPI, 72)) * sizes;
}

int ScreenCanvas::LineHeight() const
{
    return QFontMetrics(font()).height();
}

bool ScreenCanvas::Fits(const QString& text, const QRect& box) const
{
    // The +1 counts the right edge in: a box 50 wide accepts a text 51 pixels wide.
    return QFontMetrics(font()).horizontalAdvance(text) <= box.width() + 1;
}

void ScreenCanvas::Fill(int l, int t, int r, int b, TColor color)
{
    if (m_painter && r > l && b > t)
        m_painter->fillRect(QRect(l, t, r - l, b - t), ColorToQColor(color));
}

void ScreenCanvas::Line(int x1, int y1, int x2, int y2)
{
    // Only horizontal and vertical lines are drawn; any other line draws nothing.
    if (y1 == y2) {
        // A reversed line fills from x2+1 through x1, so its start is painted and its end is not,
        // as in the forward case: (10,5)-(3,5) fills columns 4 to 10.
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

void ScreenCanvas::Text(const QRect& box, int align, const QString& text)
{
    if (m_painter && box.width() > 0 && box.height() > 0 && !text.isEmpty())
        m_painter->drawText(box, align | Qt::TextSingleLine, text);
}

void ScreenCanvas::BeginClip(const QRect& box)
{
    if (!m_painter)
        return;
    m_painter->save();
    // Intersecting with an existing clip means nested clips only narrow the area. The save is
    // undone by the restore in EndClip.
    m_painter->setClipRect(box, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void ScreenCanvas::EndClip()
{
    if (!m_painter)
        return;
    // The clip comes back as it was; the font and colour set inside it stay.
    const QFont font = m_painter->font();
    const QPen pen = m_painter->pen();
    // restore() would also undo any font or pen set inside the clip, so both are saved and set
    // again after it.
    m_painter->restore();
    m_painter->setFont(font);
    m_painter->setPen(pen);
}

// --- paper ------------------------------------------------------------------------------------

PaperCanvas::PaperCanvas(TBaseReport& report) : m_report(report)
{
    m_report.SetPen(clBlack, Qt::SolidLine, 1);
}

double PaperCanvas::Scale() const
{
    // At 600 dpi this gives 600/96 = 6.25 device pixels per page pixel.
    return m_report.DpiX() / kPagePPI;
}

int PaperCanvas::Margin(int pagePixels) const
{
    // At 600 dpi, 4 page pixels become lround(25.0) = 25 printer pixels.
    return int(std::lround(pagePixels * m_report.DpiX() / kPagePPI));
}

void PaperCanvas::SetFont(const QString& name, int size, TFontStyles style, TColor color)
{
    m_report.SetFont(name, size);
    m_report.SetFontColor(color);
    m_report.SetBold(style & fsBold);
    m_report.SetItalic(style & fsItalic);
    m_report.SetUnderline(style & fsUnderline);
    m_report.SetStrikeOut(style & fsStrikeOut);
}

double PaperCanvas::FontPixels(double sizes) const
{
    return m_report.FontHeight() * sizes * m_report.DpiY();
}

int PaperCanvas::LineHeight() const
{
    return int(std::lround((m_report.FontAscent() + m_report.FontDescent()) * m_report.DpiY()));
}

bool PaperCanvas::Fits(const QString& text, const QRect& box) const
{
    // The comparison is made in inches; the +1 counts the right edge in, as on screen.
    return m_report.TextWidth(text) <= m_report.XToInch(RightOf(box) - box.left() + 1);
}

void PaperCanvas::Fill(int l, int t, int r, int b, TColor color)
{
    if (r <= l || b <= t)
        return;
    m_report.SetBrush(color, Qt::SolidPattern);
    m_report.FillRect(LTRB(l, t, r, b));
}

void PaperCanvas::Line(int x1, int y1, int x2, int y2)
{
    m_report.MoveTo(m_report.XToInch(x1), m_report.YToInch(y1));
    m_report.LineTo(m_report.XToInch(x2), m_report.YToInch(y2));
}

void PaperCanvas::Text(const QRect& box, int align, const QString& text)
{
    TBaseReport& r = m_report;
    const double top = r.YToInch(box.top());
    const double bottom = r.YToInch(BottomOf(box));
    if (align & Qt::AlignTop)
        r.SetLineTop(top);
    else if (align & Qt::AlignBottom)
        r.SetLineBottom(bottom);
    else
        r.SetLineTop(top + (bottom - top - 1.4 * r.FontHeight()) / 2);
    // The centre column uses integer division, so an odd width rounds the middle down.
    if (align & Qt::AlignRight)
        r.PrintRight(text, r.XToInch(RightOf(box)) - 0.05);
    else if (align & Qt::AlignLeft)
        r.PrintLeft(text, r.XToInch(box.left()));
    else
        r.PrintCenter(text, r.XToInch((box.left() + RightOf(box)) / 2));
}

void PaperCanvas::BeginClip(const QRect& box)
{
    QPainterPath path;
    path.addRect(QRectF(box));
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
