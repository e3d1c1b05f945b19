#pragma once
// The print layer: drawing on a sheet of paper in inches.
//
// A TBaseReport draws through a QPainter on a printer, a PDF file or an image. Callers give
// positions in inches measured from the sheet's top-left corner; the report converts them to
// printer pixels (device pixels of the painter, DpiX × DpiY per inch) and all drawing happens
// in printer pixels. Where an operation takes printer pixels (FillRect, StretchDraw, DrawImage)
// the caller converts first with the XToPixel/YToPixel/RectToPixels family, exactly as the
// screen code rounds its own rectangles.
//
// How objects print themselves (PrintTo(report, offsetXInches, offsetYInches)):
//
//     // a page pixel is 1/96 inch: convert the object's bounds and add the offsets
//     const double l = ox + Left() / 96.0, t = oy + Top() / 96.0;
//     report->SetBrush(clYellow, Qt::SolidPattern);
//     report->SetPen(clBlack, Qt::NoPen, 0);
//     report->Rectangle(l, t, l + Width() / 96.0, t + Height() / 96.0);
//     report->SetFont("Arial", 12);
//     report->SetFontColor(clNavy);
//     report->SetLineTop(t);                 // the text line's top at the object's top
//     report->PrintLeft("Hello", l);
//     report->DrawImage(report->RectToPixels(l, t, l + 1, t + 1), image);   // lossless
//
// The state (pen, brush, font, text background, current point and text line) stays as set
// until changed; a new report starts with a black solid pen of width 1/100 inch, a white
// solid brush, Arial 10 pt black upright, a transparent text background and the text line
// and current point at the sheet's corner.
//
// Drawing while no job is running (the painter is not active) throws EReportError; the
// conversions and measurements work at any time.
//
// PDF output keeps what is drawn as it was drawn: text stays text (searchable, fonts embedded
// as subsets), lines, fills, paths and stretched pictures stay vector, and images are stored
// losslessly (the painter carries QPainter::LosslessImageRendering, so the PDF engine stores
// them Flate-compressed instead of as JPEG).
#include "core/colors.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPicture>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <memory>
#include <stdexcept>

class QPainter;
class QPagedPaintDevice;

namespace orv {

// A drawing call outside a running job, or a job that could not start.
class EReportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum TReportOrientation : unsigned char { poPortrait, poLandscape };

// Pen widths below zero are physical: -n means n hundredths of an inch at the printer's
// resolution (at least one printer pixel). kPenHundredthInch is the thinnest of them.
constexpr int kPenHundredthInch = -1;

class TBaseReport
{
public:
    // A report drawing through `painter` (kept, not owned), whose device has dpiX × dpiY
    // printer pixels per inch and whose coordinate origin is the sheet's top-left corner.
    TBaseReport(QPainter* painter, double dpiX, double dpiY);
    virtual ~TBaseReport();
    TBaseReport(const TBaseReport&) = delete;
    TBaseReport& operator=(const TBaseReport&) = delete;

    // True while a job runs: drawing is possible.
    bool Printing() const;
    double DpiX() const { return m_dpiX; }
    double DpiY() const { return m_dpiY; }

    // The orientation of the sheet. A paged report turns the next sheet it begins; on other
    // devices it is only recorded.
    TReportOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TReportOrientation orientation) { m_orientation = orientation; }

    // --- inches and printer pixels ----------------------------------------------------------
    // A horizontal or vertical position in inches as a printer-pixel column or row (nearest).
    int XToPixel(double inch) const;
    int YToPixel(double inch) const;
    // A printer-pixel column or row as a position in inches.
    double XToInch(int pixel) const;
    double YToInch(int pixel) const;
    // The rectangle with edges (left, top, right, bottom) in inches, in printer pixels with
    // right and bottom excluded: QRect(QPoint(X(left), Y(top)), QPoint(X(right) - 1, Y(bottom) -
    // 1)).
    QRect RectToPixels(double left, double top, double right, double bottom) const;

    // --- pen and brush ----------------------------------------------------------------------
    // The pen for lines and outlines: colour, style (Qt::NoPen for none) and width in printer
    // pixels, or below zero in hundredths of an inch (-3: 3/100 inch). Lines are drawn in copy
    // mode.
    void SetPen(TColor color, Qt::PenStyle style, int widthPixels);
    // The pen's width in printer pixels, after resolving kPenHundredthInch.
    int PenWidthPixels() const { return m_penWidth; }
    // The brush for fills: colour and style (Qt::NoBrush for none, "clear").
    void SetBrush(TColor color, Qt::BrushStyle style);

    // --- shapes -----------------------------------------------------------------------------
    // Fills a printer-pixel rectangle with the brush, no outline.
    void FillRect(const QRect& pixels);
    // The current point, and a line from it to a new one (which becomes current), in inches.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    // Rectangle and ellipse with edges in inches: filled with the brush, outlined with the pen.
    void Rectangle(double left, double top, double right, double bottom);
    void Ellipse(double left, double top, double right, double bottom);
    // A closed polygon and a path with coordinates in inches, brush and pen as above.
    void Polygon(const QPolygonF& inches);
    void DrawPath(const QPainterPath& inches);
    // Fills a path in inches with any brush (gradients, textures) regardless of the current
    // brush; patterns and gradients given in inches too.
    void FillPath(const QPainterPath& inches, const QBrush& brush);
    // Outlines a path in printer pixels with the pen, nothing filled.
    void StrokePath(const QPainterPath& pixels);

    // --- clipping ---------------------------------------------------------------------------
    // Until the matching EndClip, drawing shows only inside the path (printer pixels); clips
    // nest, each within the ones before.
    void BeginClip(const QPainterPath& pixels);
    void EndClip();

    // --- fonts and text ---------------------------------------------------------------------
    // The font by name and size in points; the style flags keep their values.
    void SetFont(const QString& name, double points);
    void SetFontColor(TColor color);
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    void SetStrikeOut(bool on);
    // Text turns by this many degrees counter-clockwise around its start point.
    void SetFontRotation(int degrees);
    // The QFont text is drawn with, sized for the printer.
    QFont PrinterFont() const { return m_font; }
    double FontPoints() const { return m_points; }
    // The current font's height in inches: its size (points ÷ 72).
    double FontHeight() const;
    // The part of a text line above and below its baseline, in inches.
    double FontAscent() const;
    double FontDescent() const;
    // The advance width of a text in the current font, in inches.
    double TextWidth(const QString& text) const;
    // The outline of a text in the current font, upright, as a path in printer pixels: its
    // left end at x and its baseline at y (inches).
    QPainterPath TextPath(const QString& text, double x, double baseline) const;

    // The current text line: its top lies FontAscent above the baseline, its bottom
    // FontDescent below. Setting the top or bottom places the baseline for the current font.
    void SetLineTop(double y);
    void SetLineBottom(double y);
    double Baseline() const { return m_baseline; }

    // One line of text on the current line, starting at x, centred on x, or ending at x.
    void PrintLeft(const QString& text, double x);
    void PrintCenter(const QString& text, double x);
    void PrintRight(const QString& text, double x);
    // A text whose line's top-left corner (turned with the font rotation) lies at (x, y),
    // clipped to a rectangle in inches.
    void PrintClipped(const QString& text, double x, double y, const QRectF& clipInches);

    // The text background: transparent, or filled behind each text with a colour.
    void SetTextBackground(bool transparent, TColor color = clWhite);

    // --- pictures ---------------------------------------------------------------------------
    // Stretches a vector recording so that its bounding rectangle fills a printer-pixel
    // rectangle (right and bottom excluded). It stays vector on PDF.
    void StretchDraw(const QRect& pixels, const QPicture& picture);
    // Draws an image stretched into a printer-pixel rectangle, stored losslessly on PDF.
    void DrawImage(const QRect& pixels, const QImage& image);

    // Direct access for what the operations above do not offer; callers save and restore
    // the painter's state around their drawing.
    QPainter* Painter() const { return m_painter; }

protected:
    // Sets the painter a report of a paged device gets once its job starts.
    void attachPainter(QPainter* painter, double dpiX, double dpiY);

private:
    QPainter& active() const;
    QPointF toPixels(double x, double y) const;
    void applyPen(QPainter& p) const;
    void applyBrush(QPainter& p) const;
    void printAt(const QString& text, double x);
    void rebuildFont();

    QPainter* m_painter = nullptr;
    TReportOrientation m_orientation = poPortrait;
    double m_dpiX = 96;
    double m_dpiY = 96;

    QColor m_penColor = Qt::black;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    int m_penWidth = 1;
    QColor m_brushColor = Qt::white;
    Qt::BrushStyle m_brushStyle = Qt::SolidPattern;

    QString m_fontName = QStringLiteral("Arial");
    double m_points = 10;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    QColor m_fontColor = Qt::black;
    int m_rotation = 0;
    QFont m_font;

    bool m_textTransparent = true;
    QColor m_textBack = Qt::white;
    QPointF m_current;
    double m_baseline = 0;
    int m_clipDepth = 0;
};

// A report on a printer or PDF writer: one job of one or more sheets, each with its own
// orientation. The device's page layout is switched to full-page mode so that the painter's
// origin is the sheet's corner whatever margins the device keeps; drawing is clipped to the
// sheet.
class TPagedReport : public TBaseReport
{
public:
    // The device (kept, not owned) must outlive the report; its page size stays as set.
    explicit TPagedReport(QPagedPaintDevice* device);
    ~TPagedReport() override;

    // Starts the job with the first sheet, or begins the next sheet. Throws EReportError
    // when the device cannot start (a PDF writer without a writable output, say).
    void BeginPage();
    // Ends the job; false when the device reported a failure. Called by the destructor too.
    bool EndJob();
    int PageCount() const { return m_pages; }

private:
    void applyLayout();

    QPagedPaintDevice* m_device;
    std::unique_ptr<QPainter> m_ownPainter;
    int m_pages = 0;
};

} // namespace orv
