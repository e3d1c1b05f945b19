/*
 * Paints bevelled panels. PaintGraphicPanel does all the drawing from a TGraphicPanelLook plus a
 * caption, so it can also draw outside the widget. frame3D draws nested rings and shrinks the
 * rectangle as it goes, so each layer lands inside the one before it. TGraphicPanel stores the
 * look and caption, repaints after each setter, and in paintEvent draws over its whole rect using
 * its font and the palette's window-text colour.
 */
#include "objects/label/ui/tgraphicpanel.h"

#include <QFontMetrics>
#include <QPainter>

namespace orv {

namespace {

// A frame of `width` nested one-pixel rectangles: top and left lines in `topLeft`, bottom and
// right lines in `bottomRight`, each one pixel inside the last. Shrinks `r` by the width.
void frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight, int width)
{
    // Stops early once the rectangle collapses. For a 10x4 rect at 0,0: the left column is 4
    // pixels high and the top row 9 pixels wide. The right column at x=9 is 3 pixels high, and the
    // bottom row at y=3 is 10 pixels wide. Only the top-left corner keeps topLeft. The rect is
    // then 8x2 at 1,1.
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        const int l = r.left();
        const int t = r.top();
        const int rt = r.right();
        const int b = r.bottom();
        p.fillRect(QRect(l, t, 1, b - t + 1), topLeft);
        p.fillRect(QRect(l, t, rt - l, 1), topLeft);
        p.fillRect(QRect(rt, t, 1, b - t), bottomRight);
        p.fillRect(QRect(l, b, rt - l + 1, 1), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

void bevel(QPainter& p, QRect& r, TPanelBevel kind, int width)
{
    // No bevel draws nothing and does not shrink the rectangle.
    if (kind == bvNone)
        return;
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor dark = ColorToQColor(clBtnShadow);
    // A raised bevel is light at the top-left; lowered, or any other value, puts the dark colour
    // there.
    if (kind == bvRaised)
        frame3D(p, r, light, dark, width);
    else
        frame3D(p, r, dark, light, width);
}

} // namespace

QRect PaintGraphicPanel(QPainter& p, QRect r, const TGraphicPanelLook& look, const QString& caption,
                        const QFont& font, const QColor& textColor)
{
    const QColor color = ColorToQColor(look.Color);
    // From the outside in: a black ring, the outer bevel, BorderWidth rings in the panel colour,
    // then the inner bevel. With the defaults on 185x41, only one raised ring is drawn and 183x39
    // at 1,1 is filled.
    if (look.BorderStyle == bsSingle)
        frame3D(p, r, Qt::black, Qt::black, 1);
    bevel(p, r, look.BevelOuter, look.BevelWidth);
    frame3D(p, r, color, color, look.BorderWidth);
    bevel(p, r, look.BevelInner, look.BevelWidth);
    if (r.width() > 0 && r.height() > 0)
        p.fillRect(r, color);

    if (!caption.isEmpty()) {
        p.save();
        p.setFont(font);
        p.setPen(textColor);
        const QFontMetrics fm(font);
        const int h = fm.height();
        QRect text = r;
        // Vertical centring with integer division: top 1, bottom 39 and a font height of 16 give
        // (1+39+1-16)/2 = 12.
        text.setTop((r.top() + r.bottom() + 1 - h) / 2);
        text.setHeight(h);
        int flags = Qt::AlignTop | Qt::TextExpandTabs | Qt::TextSingleLine;
        // Left and right justify map directly; every other value centres.
        flags |= look.Alignment == taLeftJustify    ? Qt::AlignLeft
                 : look.Alignment == taRightJustify ? Qt::AlignRight
                                                    : Qt::AlignHCenter;
        p.drawText(text, flags, caption);
        p.restore();
    }
    // The rectangle that is left once all the rings are drawn, which is the one the fill covers.
    return r;
}

TGraphicPanel::TGraphicPanel(QWidget* parent) : QWidget(parent)
{
    resize(185, 41);
}

void TGraphicPanel::SetAlignment(TAlignment v)
{
    m_look.Alignment = v;
    update();
}

void TGraphicPanel::SetBevelInner(TPanelBevel v)
{
    m_look.BevelInner = v;
    update();
}

void TGraphicPanel::SetBevelOuter(TPanelBevel v)
{
    m_look.BevelOuter = v;
    update();
}

void TGraphicPanel::SetBevelWidth(int v)
{
    m_look.BevelWidth = v;
    update();
}

void TGraphicPanel::SetBorderWidth(int v)
{
    m_look.BorderWidth = v;
    update();
}

void TGraphicPanel::SetBorderStyle(TBorderStyle v)
{
    // Border style and caption skip the repaint when the value is unchanged; the other setters
    // always repaint.
    if (v == m_look.BorderStyle)
        return;
    m_look.BorderStyle = v;
    update();
}

void TGraphicPanel::SetColor(TColor v)
{
    m_look.Color = v;
    update();
}

void TGraphicPanel::SetCaption(const QString& v)
{
    if (v == m_caption)
        return;
    m_caption = v;
    update();
}

void TGraphicPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintGraphicPanel(painter, rect(), m_look, m_caption, font(),
                      palette().color(QPalette::WindowText));
}

} // namespace orv
