#pragma once
// What the page's drawings draw on: the screen, a QPainter in window pixels at the page's zoom,
// or paper, the print layer in printer pixels. The calendar drawings (calendar/caldraw.h) and
// the page objects that draw once for both media (the label, decorated text) give every
// position in the canvas's device pixels; rectangles follow the page's convention (left, top,
// right, bottom with right and bottom excluded, see core/ltrb.h).
//
// Where the two media place things differently, the drawing asks OnPaper() and says so; what
// an operation itself does on each medium is written at the operation below. Paper never
// strikes text out.
#include "core/colors.h"
#include "core/font.h"
#include "core/ltrb.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>

class QPainter;

namespace orv {

class TBaseReport;

class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual bool OnPaper() const = 0;
    // Device pixels per page pixel (1/96 inch): the zoom on screen, the printer's horizontal
    // dots per inch over 96 on paper.
    virtual double Scale() const = 0;
    // A margin of `pagePixels`: on screen as many window pixels whatever the zoom, on paper the
    // same length in printer pixels (nearest).
    virtual int Margin(int pagePixels) const = 0;

    // --- fonts ----------------------------------------------------------------------------
    // The font for the text that follows, by name, size in points, style and colour. Sizes are
    // the points the calendar's draw info holds: on screen already truncated to the zoom, on
    // paper the points as stored.
    virtual void SetFont(const QString& name, int size, TFontStyles style, TColor color) = 0;
    // The font of a page object at the object's zoom, for text in `color`: on screen the font
    // the object lays out with (ZoomedCanvasFont), on paper its size in points (the page
    // prints at zoom 1).
    virtual void SetFont(const TFont& font, float zoom, TColor color) = 0;
    // `sizes` times the current font's size, in device pixels: on screen the size's whole
    // pixels on the 96 PPI page times `sizes`, on paper the size in inches times `sizes` at
    // the printer's vertical resolution.
    virtual double FontPixels(double sizes) const = 0;
    // The height of a line of text in the current font, in whole device pixels.
    virtual int LineHeight() const = 0;
    // The part of a line of text above its baseline in the current font, in device pixels.
    virtual double Ascent() const = 0;
    // Whether `text` fits across `box` in the current font, the box's right edge counted in.
    virtual bool Fits(const QString& text, const QRect& box) const = 0;
    // `text` cut from the end, one character at a time, until it fits across `box`.
    QString CutToFit(const QString& text, const QRect& box) const;

    // --- fills and lines -------------------------------------------------------------------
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
    // A page object's black frame one device pixel wide around `box`: on screen on the box's
    // outermost pixels, as Outline; on paper along its edges, the print layer's rectangle
    // from (left, top) to (right, bottom), so the right and bottom lines lie just outside.
    virtual void Frame(const QRect& box) = 0;

    // --- text ---------------------------------------------------------------------------
    // One line of text in `box` with a transparent background; "&" is shown as itself.
    // On screen the text is aligned in the box as Qt aligns it and nothing shows in an empty
    // box. On paper the print layer places it: the line's top at the box's top (AlignTop), its
    // bottom at the box's bottom (AlignBottom), or a line 1.4 font sizes high centred in the
    // box (AlignVCenter); centred on the box's middle column, starting at its left edge, or
    // ending 0.05 inch inside its right edge. The text is not cut on either medium.
    virtual void Text(const QRect& box, int align, const QString& text) = 0;
    // One line of text in the current font and colour with a transparent background, shown
    // only inside `clip`: the top-left corner of its line lies at `corner`, its baseline the
    // font's ascent below, and it is turned by `angle` degrees counter-clockwise around that
    // corner. Paper draws it as text (a PDF keeps it searchable).
    virtual void ClippedText(const QRect& clip, QPointF corner, int angle, const QString& text) = 0;
    // The outline of `text` in the current font, upright, as a path in device pixels: its
    // baseline starting at `baseline`. On paper the glyphs are the font's at the printer's
    // resolution.
    virtual QPainterPath TextPath(const QString& text, QPointF baseline) const = 0;

    // --- paths and pictures ----------------------------------------------------------------
    // Fills a path in device pixels with a colour, on screen with smoothed edges.
    virtual void FillPath(const QPainterPath& path, TColor color) = 0;
    // Outlines a path in device pixels with a pen of `color`, `width` device pixels wide (at
    // least one) and `style`; nothing is filled. On screen with smoothed edges.
    virtual void Stroke(const QPainterPath& path, TColor color, int width, Qt::PenStyle style) = 0;
    // Covers `area` with copies of `picture`, each stretched to `tile` device pixels, the
    // first at the area's top-left corner. On screen one fill with the stretched picture as
    // its pattern, pixel for pixel (not smoothed). On paper a small picture is first repeated
    // into a tile of about half an inch, so that a sheet is not covered with thousands of
    // tiny images; each tile is drawn as an image (lossless in a PDF) reaching 0.01 inch into
    // its neighbours, so no hairline shows between them, and the last ones may run past the
    // area.
    virtual void Tile(const QRect& area, const QImage& picture, QSizeF tile) = 0;

    // --- clipping -------------------------------------------------------------------------
    // Until the matching EndClip, drawing shows only inside `box` or `path` (device pixels);
    // clips nest. On screen a path clips with smoothed edges.
    virtual void BeginClip(const QRect& box) = 0;
    virtual void BeginClip(const QPainterPath& path) = 0;
    virtual void EndClip() = 0;

    // The painter underneath, for drawings that paint on any QPainter in device pixels (the
    // grid's marks); may be null on a canvas that only measures.
    virtual QPainter* Painter() const = 0;
};

// Where a page object's own pixels ((0, 0) its top-left corner) lie on a canvas: the corner in
// device pixels and device pixels per object pixel across and down.
struct CanvasPlace
{
    QPointF origin;
    double scaleX = 1;
    double scaleY = 1;

    QPointF At(QPointF p) const
    {
        return QPointF(origin.x() + p.x() * scaleX, origin.y() + p.y() * scaleY);
    }
    // The object's rectangle (l, t, r, b) in device pixels, each edge on the nearest pixel.
    QRect Rect(double l, double t, double r, double b) const;
};

// On screen an object's pixels are the window's: the object at `topLeft`.
CanvasPlace ScreenPlace(QPoint topLeft);
// On paper the page prints at zoom 1, so an object's pixels are page pixels of 1/96 inch: the
// object at `topLeft` on a page whose corner lies (offsetX, offsetY) inches from the sheet's.
CanvasPlace PaperPlace(const TBaseReport& report, QPoint topLeft, double offsetXInches,
                       double offsetYInches);

// The screen: a QPainter in window pixels, `scale` window pixels per page pixel. Without a
// painter the canvas measures only (the layout of a drawing).
class ScreenCanvas final : public Canvas
{
public:
    using Canvas::BeginClip;
    using Canvas::Fill;

    ScreenCanvas(QPainter* painter, double scale);

    bool OnPaper() const override { return false; }
    double Scale() const override { return m_scale; }
    int Margin(int pagePixels) const override { return pagePixels; }
    void SetFont(const QString& name, int size, TFontStyles style, TColor color) override;
    void SetFont(const TFont& font, float zoom, TColor color) override;
    double FontPixels(double sizes) const override;
    int LineHeight() const override;
    double Ascent() const override;
    bool Fits(const QString& text, const QRect& box) const override;
    void Fill(int l, int t, int r, int b, TColor color) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Frame(const QRect& box) override;
    void Text(const QRect& box, int align, const QString& text) override;
    void ClippedText(const QRect& clip, QPointF corner, int angle, const QString& text) override;
    QPainterPath TextPath(const QString& text, QPointF baseline) const override;
    void FillPath(const QPainterPath& path, TColor color) override;
    void Stroke(const QPainterPath& path, TColor color, int width, Qt::PenStyle style) override;
    void Tile(const QRect& area, const QImage& picture, QSizeF tile) override;
    void BeginClip(const QRect& box) override;
    void BeginClip(const QPainterPath& path) override;
    void EndClip() override;
    QPainter* Painter() const override { return m_painter; }

private:
    // The current font, made when first needed: a canvas that only measures lays a grid out
    // from the font sizes alone.
    const QFont& font() const;
    void useFont(TColor color);

    QPainter* m_painter;
    double m_scale;
    QString m_fontName;
    int m_size = 0;
    TFontStyles m_style = 0;
    // The current font's size in whole pixels.
    int m_pixels = 0;
    mutable QFont m_font;
    mutable bool m_fontMade = false;
};

// Paper: the print layer in printer pixels. Lines and frames are drawn with a black solid pen
// one printer pixel wide, text on a transparent background; the canvas sets both on the report
// when it is made.
class PaperCanvas final : public Canvas
{
public:
    using Canvas::BeginClip;
    using Canvas::Fill;

    explicit PaperCanvas(TBaseReport& report);

    bool OnPaper() const override { return true; }
    double Scale() const override;
    int Margin(int pagePixels) const override;
    void SetFont(const QString& name, int size, TFontStyles style, TColor color) override;
    void SetFont(const TFont& font, float zoom, TColor color) override;
    double FontPixels(double sizes) const override;
    int LineHeight() const override;
    double Ascent() const override;
    bool Fits(const QString& text, const QRect& box) const override;
    void Fill(int l, int t, int r, int b, TColor color) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Frame(const QRect& box) override;
    void Text(const QRect& box, int align, const QString& text) override;
    void ClippedText(const QRect& clip, QPointF corner, int angle, const QString& text) override;
    QPainterPath TextPath(const QString& text, QPointF baseline) const override;
    void FillPath(const QPainterPath& path, TColor color) override;
    void Stroke(const QPainterPath& path, TColor color, int width, Qt::PenStyle style) override;
    void Tile(const QRect& area, const QImage& picture, QSizeF tile) override;
    void BeginClip(const QRect& box) override;
    void BeginClip(const QPainterPath& path) override;
    void EndClip() override;
    QPainter* Painter() const override;

private:
    void setLinePen();

    TBaseReport& m_report;
};

} // namespace orv
