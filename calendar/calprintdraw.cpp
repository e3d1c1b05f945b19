#include "calendar/calprintdraw.h"

#include "calendar/caldraw.h"
#include "calendar/calrules.h"
#include "calendar/gridmarks.h"
#include "print/basereport.h"

#include <QPainter>
#include <cmath>

namespace orv {

namespace {

int trunc(double v)
{
    return int(std::trunc(v));
}

// The pen of every calendar line on paper: black, solid, one printer pixel.
void gridPen(TBaseReport& r)
{
    r.SetPen(clBlack, Qt::SolidLine, 1);
}

// Fills (l, t, r, b) in printer pixels, right and bottom excluded, with a colour.
void fill(TBaseReport& r, int l, int t, int right, int b, TColor color)
{
    if (right <= l || b <= t)
        return;
    r.SetBrush(color, Qt::SolidPattern);
    r.FillRect(LTRB(l, t, right, b));
}

// The middle column of a printer-pixel rectangle, in inches.
double middle(const TBaseReport& r, const QRect& rect)
{
    return r.XToInch((rect.left() + RightOf(rect)) / 2);
}

// Titles and weekday names: cut to fit, centred, their line's top placed so that a line of
// 1.4 font heights is centred in the rectangle.
void printCentredInRect(TBaseReport& r, const QRect& rect, const QString& text)
{
    const QString s = ShortenToFit(r, text, rect);
    if (s.isEmpty())
        return;
    const double height = r.YToInch(BottomOf(rect)) - r.YToInch(rect.top());
    r.SetLineTop(r.YToInch(rect.top()) + (height - 1.4 * r.FontHeight()) / 2);
    r.PrintCenter(s, middle(r, rect));
}

} // namespace

void SetReportFont(TBaseReport& report, const QString& name, int size, TFontStyles style,
                   TColor color)
{
    report.SetFont(name, size);
    report.SetFontColor(color);
    report.SetBold(style & fsBold);
    report.SetItalic(style & fsItalic);
    report.SetUnderline(style & fsUnderline);
    report.SetStrikeOut(false);
}

QString ShortenToFit(const TBaseReport& report, const QString& text, const QRect& rect)
{
    const double width = report.XToInch(RightOf(rect) - rect.left() + 1);
    QString s = text;
    while (!s.isEmpty() && report.TextWidth(s) > width)
        s.chop(1);
    return s;
}

void PrintBorder(TBaseReport& report, const QRect& rect, TCalBorderStyle style)
{
    const double L = report.XToInch(rect.left());
    const double T = report.YToInch(rect.top());
    const double R = report.XToInch(RightOf(rect));
    const double B = report.YToInch(BottomOf(rect));
    auto line = [&](double x1, double y1, double x2, double y2) {
        report.MoveTo(x1, y1);
        report.LineTo(x2, y2);
    };
    switch (style) {
    case cbNone:
        break;
    case cbAll:
        report.MoveTo(L, T);
        report.LineTo(R, T);
        report.LineTo(R, B);
        report.LineTo(L, B);
        report.LineTo(L, T);
        break;
    case cbTop:
        line(L, T, R, T);
        break;
    case cbBottom:
        line(L, B, R, B);
        break;
    case cbTopBottom:
        line(L, T, R, T);
        line(L, B, R, B);
        break;
    }
}

void PrintMonthGrid(TBaseReport& report, TCalDrawInfo& info, const QString& userTitle, bool opaque)
{
    TBaseReport& r = report;
    const QRect A = info.Area;
    const int p = FirstPosition(info.Year, info.Month, info.StartOfWeek);
    const int n = DaysInMonth(info.Year, info.Month);
    const int rL = A.left();
    const int rT = A.top();
    const int rR = RightOf(A) - 1;
    const int rB = BottomOf(A) - 1;

    // The sheet is white already: the background is not filled, only brush and pen are set.
    if (opaque)
        fill(r, A.left(), A.top(), RightOf(A), BottomOf(A), info.BackColor);
    r.SetBrush(info.BackColor, Qt::SolidPattern);
    gridPen(r);

    // The title band, filled only when it is not white. TitleRect is taken before the
    // minimum height applies.
    SetReportFont(r, info.TitleFontName, info.TitleFontSize, info.TitleFontStyle,
                  info.TitleFontColor);
    const int tTop = rT + 1;
    int tBottom = tTop + trunc((rB - rT) * 0.17);
    info.TitleRect = LTRB(rL, tTop, rR, tBottom);
    if (tBottom - tTop < info.MinTitleHeight)
        tBottom = tTop + info.MinTitleHeight;
    if (opaque || info.TitleBackColor != clWhite)
        fill(r, rL, tTop, rR, tBottom + 1, info.TitleBackColor);

    printCentredInRect(r, LTRB(rL, tTop, rR, tBottom), GridTitle(info, userTitle));

    // Page pixels are 1/96 inch: the week column and the moon symbols keep the screen's
    // proportions at the printer's resolution.
    const double scale = r.DpiX() / kPagePPI;
    const int gLeft = rL + WeekColumnWidth(info, scale);
    const int colW = (rR - gLeft) / 7;

    // The weekday row.
    SetReportFont(r, info.HeaderFontName, info.HeaderFontSize, info.HeaderFontStyle,
                  info.HeaderFontColor);
    const int hTop = tBottom + 1;
    const int hBottom = hTop + trunc(r.FontHeight() * 1.5 * r.DpiY());
    info.HeadersRect = LTRB(rL, hTop, rR, hBottom);
    fill(r, rL, hTop, rR, hBottom + 1, info.HeadersBackColor);
    gridPen(r);
    PrintBorder(r, info.HeadersRect, info.HeadersBorder);
    for (int c = 0; c < 7; ++c) {
        const int left = gLeft + c * colW + 1;
        printCentredInRect(r, LTRB(left, hTop, left + colW - 2, hBottom),
                           GridHeaderText(info, DayNameIndexOfColumn(info.StartOfWeek, c)));
    }

    // The grid, cell by cell: the last column and row reach the grid's right and bottom edges.
    SetReportFont(r, info.CellFontName, info.CellFontSize, info.CellFontStyle, info.CellFontColor);
    const int gTop = hBottom;
    const int gBottom = rB;
    const int gRight = rR;
    const int rowH = (gBottom - gTop) / 6;
    gridPen(r);
    for (int i = 0; i < 6; ++i) {
        if (gLeft > rL) // the week column's box of the row
            PrintBorder(r,
                        LTRB(rL, gTop + i * rowH, gLeft, i == 5 ? gBottom : gTop + (i + 1) * rowH),
                        info.CellBorder);
        for (int j = 0; j < 7; ++j) {
            const int left = gLeft + j * colW;
            const int top = gTop + i * rowH;
            const int right = j == 6 ? gRight : left + colW;
            const int bottom = i == 5 ? gBottom : top + rowH;
            PrintBorder(r, LTRB(left, top, right, bottom), info.CellBorder);
        }
    }

    // The text area starts one line of the cell font below the cell's top, as on screen, so
    // that it has the screen's proportions and notes print at the size the screen shows.
    const bool upperRight = info.NumberPosition == cnpUpperRight;
    const int textDrop = int(std::lround((r.FontAscent() + r.FontDescent()) * r.DpiY()));
    // The text area keeps the screen's margins from the cell's lines: 4 page pixels on the
    // left, 5 on the right (a page pixel is 1/96 inch), however fine the printer's pixels.
    const int marginLeft = int(std::lround(4 * r.DpiX() / 96.0));
    const int marginRight = int(std::lround(5 * r.DpiX() / 96.0));
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 7; ++j) {
            int left = gLeft + j * colW + 1;
            const int top = gTop + i * rowH + 1;
            int right = left + colW - 2;
            const int bottom = top + rowH - 2;
            if (upperRight) {
                left += marginLeft;
                right -= marginRight;
            }
            const QRect cellRect = LTRB(left, top, right, bottom);
            int d = 7 * i + j + 2 - p;
            if (d >= 1 && d <= n) {
                const QString s = ShortenToFit(r, QString::number(d), cellRect);
                r.SetLineTop(r.YToInch(top));
                if (upperRight)
                    r.PrintRight(s, r.XToInch(right) - 0.05);
                else
                    r.PrintCenter(s, middle(r, cellRect));
            } else {
                d = 0;
            }
            TCalCell& cell = info.Cells[size_t(7 * i + j)];
            cell.rTotal = cellRect;
            cell.iDay = d;
            cell.rFree = upperRight ? LTRB(left, top + textDrop, right, bottom) : QRect();
        }
    }

    if (QPainter* painter = r.Painter())
        DrawGridMarks(*painter, info, {rL, gLeft, gTop, colW, rowH, scale});
    gridPen(r);
    PrintBorder(r, LTRB(rL, rT, rR, rB), info.CalendarBorder);
}

void PrintPlannerBoxes(TBaseReport& report, TCalDrawInfo& info, int boxCount, const QString& title,
                       const QStringList& upperLabels, const QStringList& lowerLabels)
{
    TBaseReport& r = report;
    const QRect A = info.Area;
    const int rL = A.left();
    const int rT = A.top();
    const int rR = RightOf(A) - 1;
    const int rB = BottomOf(A) - 1;

    // No background fill: the title line is 1.6 title font heights high, its text centred
    // with the line's top at the line's top.
    SetReportFont(r, info.TitleFontName, info.TitleFontSize, info.TitleFontStyle,
                  info.TitleFontColor);
    const int titleBottom = rT + 1 + trunc(r.FontHeight() * r.DpiY() * 1.6);
    info.TitleRect = LTRB(rL + 5, rT + 1, rR - 5, titleBottom);
    r.SetLineTop(r.YToInch(rT + 1));
    r.PrintCenter(title, middle(r, info.TitleRect));

    const QRect body = LTRB(rL, titleBottom + 1, rR, rB);
    const int bL = body.left();
    const int bT = body.top();
    const int bR = RightOf(body);
    const int bB = BottomOf(body);
    r.SetBrush(clWhite, Qt::NoBrush);
    gridPen(r);
    PrintBorder(r, body, cbAll);
    if (boxCount < 1)
        return;

    const int rowH = (bB - bT) / boxCount;
    const int colRight = bL + trunc((bR - bL) * 0.15);
    fill(r, bL + 1, bT + 1, colRight, bB - 1, info.HeadersBackColor);

    SetReportFont(r, info.HeaderFontName, info.HeaderFontSize, info.HeaderFontStyle,
                  info.HeaderFontColor);
    const double labelMiddle = r.XToInch((bL + 1 + colRight) / 2);
    for (int i = 0; i < boxCount; ++i) {
        const int top = bT + 1 + i * rowH;
        const int mid = top + rowH / 2;
        r.SetLineBottom(r.YToInch(mid));
        r.PrintCenter(upperLabels.value(i), labelMiddle);
        r.SetLineTop(r.YToInch(mid));
        r.PrintCenter(lowerLabels.value(i), labelMiddle);
    }

    gridPen(r);
    r.MoveTo(r.XToInch(colRight), r.YToInch(bT));
    r.LineTo(r.XToInch(colRight), r.YToInch(bB));
    for (int k = 1; k < boxCount; ++k) {
        const double y = r.YToInch(bT) + k * rowH / r.DpiY();
        r.MoveTo(r.XToInch(bL), y);
        r.LineTo(r.XToInch(bR), y);
    }
    r.SetBrush(clWhite, Qt::NoBrush);
    PrintBorder(r, body, cbAll);

    for (int i = 0; i < boxCount && i < int(info.Cells.size()); ++i) {
        TCalCell& cell = info.Cells[size_t(i)];
        bool ok = false;
        const int day = lowerLabels.value(i).left(2).trimmed().toInt(&ok);
        cell.iDay = ok ? day : 0;
        const int bottom = i == boxCount - 1 ? bB - 4 : bT + (i + 1) * rowH - 4;
        cell.rFree = LTRB(colRight + 4, bT + i * rowH + 4, bR - 4, bottom);
        cell.rTotal = cell.rFree;
    }
}

} // namespace orv
