#pragma once
// What the calendar drawings (caldraw.h) draw on: the screen, a QPainter in window pixels at
// the page's zoom, or paper, the print layer in printer pixels. The drawings give every
// position in the canvas's device pixels; rectangles follow the page's convention (left, top,
// right, bottom with right and bottom excluded, see caltypes.h). Font sizes are the points the
// draw info holds: on screen already truncated to the zoom, on paper the points as stored.
//
// Where the two media place things differently, the drawing asks OnPaper() and says so; what
// an operation itself does on each medium is written at the operation below.
#include "calendar/caltypes.h"

#include <QFont>
#include <QString>

class QPainter;

namespace orv {

class TBaseReport;

class CalendarCanvas
{
public:
    virtual ~CalendarCanvas() = default;

    virtual bool OnPaper() const = 0;
    // Device pixels per page pixel (1/96 inch): the zoom on screen, the printer's horizontal
    // dots per inch over 96 on paper.
    virtual double Scale() const = 0;
    // A margin of `pagePixels`: on screen as many window pixels whatever the zoom, on paper the
    // same length in printer pixels (nearest).
    virtual int Margin(int pagePixels) const = 0;

    // The font for the text that follows, by name, size in points, style and colour.
    virtual void SetFont(const QString& name, int size, TFontStyles style, TColor color) = 0;
    // `sizes` times the current font's size, in device pixels: on screen the size's whole
    // pixels on the 96 PPI page times `sizes`, on paper the size in inches times `sizes` at
    // the printer's vertical resolution.
    virtual double FontPixels(double sizes) const = 0;
    // The height of a line of text in the current font, in whole device pixels.
    virtual int LineHeight() const = 0;
    // Whether `text` fits across `box` in the current font, the box's right edge counted in.
    virtual bool Fits(const QString& text, const QRect& box) const = 0;
    // `text` cut from the end, one character at a time, until it fits across `box`.
    QString CutToFit(const QString& text, const QRect& box) const;

    // Fills (l, t, r, b) with a colour; nothing when it is empty.
    virtual void Fill(int l, int t, int r, int b, TColor color) = 0;
    void Fill(const QRect& rect, TColor color);
    // A black line one device pixel wide from (x1, y1) to (x2, y2), horizontal or vertical.
    // On screen it is a fill and the end point is not painted; on paper it is drawn with the
    // print layer's pen, in inches.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // A black outline on the pixels l..r-1 and t..b-1, and a rectangle filled with `fill`
    // inside it; nothing when it is empty.
    void Outline(int l, int t, int r, int b);
    void Rectangle(int l, int t, int r, int b, TColor fill);
    // The lines of a border style around (L, T, R, B): cbAll the closed outline through the
    // four corners, cbTop the line L,T-R,T, cbBottom the line L,B-R,B, cbTopBottom both.
    void Border(const QRect& rect, TCalBorderStyle style);

    // One line of text in `box` with a transparent background; "&" is shown as itself.
    // On screen the text is aligned in the box as Qt aligns it and nothing shows in an empty
    // box. On paper the print layer places it: the line's top at the box's top (AlignTop), its
    // bottom at the box's bottom (AlignBottom), or a line 1.4 font sizes high centred in the
    // box (AlignVCenter); centred on the box's middle column, starting at its left edge, or
    // ending 0.05 inch inside its right edge. The text is not cut on either medium.
    virtual void Text(const QRect& box, int align, const QString& text) = 0;

    // Until the matching EndClip, drawing shows only inside `box`; clips nest.
    virtual void BeginClip(const QRect& box) = 0;
    virtual void EndClip() = 0;

    // The painter underneath, for drawings that paint on any QPainter in device pixels (the
    // grid's marks); may be null on a canvas that only measures.
    virtual QPainter* Painter() const = 0;
};

// The screen: a QPainter in window pixels, `scale` window pixels per page pixel. Without a
// painter the canvas measures only (the layout of a drawing).
class ScreenCanvas final : public CalendarCanvas
{
public:
    using CalendarCanvas::Fill;

    ScreenCanvas(QPainter* painter, double scale);

    bool OnPaper() const override { return false; }
    double Scale() const override { return m_scale; }
    int Margin(int pagePixels) const override { return pagePixels; }
    void SetFont(const QString& name, int size, TFontStyles style, TColor color) override;
    double FontPixels(double sizes) const override;
    int LineHeight() const override;
    bool Fits(const QString& text, const QRect& box) const override;
    void Fill(int l, int t, int r, int b, TColor color) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Text(const QRect& box, int align, const QString& text) override;
    void BeginClip(const QRect& box) override;
    void EndClip() override;
    QPainter* Painter() const override { return m_painter; }

private:
    // The current font, made when first needed: a canvas that only measures lays a grid out
    // from the font sizes alone.
    const QFont& font() const;

    QPainter* m_painter;
    double m_scale;
    QString m_fontName;
    int m_size = 0;
    TFontStyles m_style = 0;
    mutable QFont m_font;
    mutable bool m_fontMade = false;
};

// Paper: the print layer in printer pixels. Lines are drawn with a black solid pen one
// printer pixel wide, which the canvas sets on the report when it is made.
class PaperCanvas final : public CalendarCanvas
{
public:
    using CalendarCanvas::Fill;

    explicit PaperCanvas(TBaseReport& report);

    bool OnPaper() const override { return true; }
    double Scale() const override;
    int Margin(int pagePixels) const override;
    void SetFont(const QString& name, int size, TFontStyles style, TColor color) override;
    double FontPixels(double sizes) const override;
    int LineHeight() const override;
    bool Fits(const QString& text, const QRect& box) const override;
    void Fill(int l, int t, int r, int b, TColor color) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Text(const QRect& box, int align, const QString& text) override;
    void BeginClip(const QRect& box) override;
    void EndClip() override;
    QPainter* Painter() const override;

private:
    TBaseReport& m_report;
};

} // namespace orv
