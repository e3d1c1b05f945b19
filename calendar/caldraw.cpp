#include "calendar/caldraw.h"

#include "calendar/calrules.h"
#include "calendar/gridmarks.h"
#include "canvas/canvas.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace orv {

namespace {

// Integer part of a double, toward zero, as every real-to-integer conversion of the page.
int trunc(double v)
{
    return int(std::trunc(v));
}

// Fills (l, t, r, b), right and bottom excluded.
void fill(QPainter& c, int l, int t, int r, int b, const QColor& color)
{
    if (r > l && b > t)
        c.fillRect(QRect(l, t, r - l, b - t), color);
}

QString nameAt(const std::array<QString, 12>& names, int month)
{
    return month >= 1 && month <= 12 ? names[size_t(month - 1)] : QString();
}

QString nameAt(const std::array<QString, 7>& names, int day)
{
    return day >= 1 && day <= 7 ? names[size_t(day - 1)] : QString();
}

// The planners' first day. A start day outside the month (day 0 read from a document, say)
// falls back to the 1st, and a month or year out of range to the nearest valid one.
QDate plannerStart(const TCalDrawInfo& info)
{
    const int year = std::max(1, info.Year);
    const int month = std::clamp(info.Month, 1, 12);
    int day = info.Day;
    if (day < 1 || day > DaysInMonth(year, month))
        day = 1;
    return QDate(year, month, day);
}

// Titles and weekday names of a month grid: paper cuts them to fit their rectangle.
QString fitted(const Canvas& canvas, const QString& text, const QRect& box)
{
    return canvas.OnPaper() ? canvas.CutToFit(text, box) : text;
}

} // namespace

QRect ZoomedRect(const QRect& r, float zoom)
{
    const auto z = [zoom](int v) { return trunc(double(v) * double(zoom)); };
    return LTRB(z(r.left()), z(r.top()), z(RightOf(r)), z(BottomOf(r)));
}

void FillLTRB(QPainter& canvas, int l, int t, int r, int b, const QColor& color)
{
    fill(canvas, l, t, r, b, color);
}

void OutlinedLTRB(QPainter& canvas, int l, int t, int r, int b, const QColor& brush)
{
    if (r <= l || b <= t)
        return;
    fill(canvas, l, t, r, b, brush);
    ScreenCanvas(&canvas, 1.0).Outline(l, t, r, b);
}

void TextLTRB(QPainter& canvas, int l, int t, int r, int b, int align, const QString& s)
{
    ScreenCanvas(&canvas, 1.0).Text(LTRB(l, t, r, b), align, s);
}

int FontPixelHeight(int points)
{
    return std::abs(MulDiv(points, kPagePPI, 72));
}

QFont CanvasFont(const QString& name, int size, TFontStyles style)
{
    return TFont::MakeQFont(name, size, style);
}

void SetCanvasFont(QPainter& canvas, const QString& name, int size, TFontStyles style, TColor color)
{
    canvas.setFont(CanvasFont(name, size, style));
    canvas.setPen(ColorToQColor(color));
}

void DrawBorder(Canvas& canvas, const QRect& rect, TCalBorderStyle style)
{
    const int L = rect.left();
    const int T = rect.top();
    const int R = RightOf(rect);
    const int B = BottomOf(rect);
    switch (style) {
    case cbNone:
        break;
    case cbAll:
        canvas.Line(L, T, R, T);
        canvas.Line(R, T, R, B);
        canvas.Line(R, B, L, B);
        canvas.Line(L, B, L, T);
        break;
    case cbTop:
        canvas.Line(L, T, R, T);
        break;
    case cbBottom:
        canvas.Line(L, B, R, B);
        break;
    case cbTopBottom:
        canvas.Line(L, T, R, T);
        canvas.Line(L, B, R, B);
        break;
    }
}

void DrawBorder(QPainter& canvas, const QRect& rect, TCalBorderStyle style)
{
    ScreenCanvas screen(&canvas, 1.0);
    DrawBorder(screen, rect, style);
}

TDateTime AddMinutes(int n, TDateTime time)
{
    const TDateTime t = time + n * 0.000694445;
    return t < 0 ? 0 : t;
}

QString FormatPlannerTime(TDateTime t)
{
    const double day = t - std::floor(t);
    long long ms = std::llround(day * 86400000.0);
    if (ms >= 86400000)
        ms -= 86400000;
    const int hour = int(ms / 3600000);
    const int minute = int(ms / 60000 % 60);
    const QLocale locale;
    QString designator = hour < 12 ? locale.amText() : locale.pmText();
    if (designator.isEmpty())
        designator = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3").arg(h12).arg(minute, 2, 10, QLatin1Char('0')).arg(designator);
}

QString HeaderText(const QString& dayName, TCalHeadersStyle style)
{
    switch (style) {
    case dsFirstChar:
        return dayName.left(1);
    case dsThreeChars:
        return dayName.left(3);
    case dsWhole:
        break;
    }
    return dayName;
}

namespace {

// Where the parts of a month grid fall on a canvas; the layout and the drawing both start
// from it.
struct MonthGeometry
{
    int rL, rT, rR, rB;               // the inner rectangle
    int tTop, tBottom;                // the title band, after its minimum height
    QRect titleRect;                  // the title band before the minimum height applies
    int hTop, hBottom;                // the weekday row
    int colW, rowH;                   // one column, one row of the grid
    int gTop, gBottom, gLeft, gRight; // gLeft: after the week column, where there is one
    int first, days;                  // the cell position of the 1st, the days of the month
    bool upperRight;
    int numberHeight;            // the line of a day number in the upper right corner
    int marginLeft, marginRight; // the text area's margins from the lines of its cell
};

MonthGeometry monthGeometry(Canvas& canvas, const TCalDrawInfo& info)
{
    MonthGeometry g{};
    const QRect A = info.Area;
    g.first = FirstPosition(info.Year, info.Month, info.StartOfWeek);
    g.days = DaysInMonth(info.Year, info.Month);
    g.rL = A.left();
    g.rT = A.top();
    g.rR = RightOf(A) - 1;
    g.rB = BottomOf(A) - 1;
    g.tTop = g.rT + 1;
    g.tBottom = g.tTop + trunc((g.rB - g.rT) * 0.17);
    g.titleRect = LTRB(g.rL, g.tTop, g.rR, g.tBottom);
    if (g.tBottom - g.tTop < info.MinTitleHeight)
        g.tBottom = g.tTop + info.MinTitleHeight;
    // The week column and the moon symbols keep the page's proportions at the canvas's scale.
    g.gLeft = g.rL + WeekColumnWidth(info, canvas.Scale());
    g.colW = (g.rR - g.gLeft) / 7;
    g.hTop = g.tBottom + 1;
    canvas.SetFont(info.HeaderFontName, info.HeaderFontSize, info.HeaderFontStyle,
                   info.HeaderFontColor);
    g.hBottom = g.hTop + trunc(canvas.FontPixels(1.5));
    // The last column and row take what the integer divisions leave over: their lines lie at
    // gRight and gBottom while the cells stay colW and rowH wide.
    g.gTop = g.hBottom;
    g.gBottom = g.rB;
    g.gRight = g.rR;
    g.rowH = (g.gBottom - g.gTop) / 6;
    g.upperRight = info.NumberPosition == cnpUpperRight;
    if (g.upperRight) {
        // The text area starts one line of the cell font below the cell's top.
        canvas.SetFont(info.CellFontName, info.CellFontSize, info.CellFontStyle,
                       info.CellFontColor);
        g.numberHeight = canvas.LineHeight();
        g.marginLeft = canvas.Margin(4);
        g.marginRight = canvas.Margin(5);
    }
    return g;
}

// The text rectangle of the day number of a cell (row i, column j), and the day it shows
// (0 for none).
QRect numberRect(const MonthGeometry& g, int i, int j, int* day)
{
    int left = g.gLeft + j * g.colW + 1;
    const int top = g.gTop + i * g.rowH + 1;
    int right = left + g.colW - 2;
    const int bottom = top + g.rowH - 2;
    if (g.upperRight) {
        left += g.marginLeft;
        right -= g.marginRight;
    }
    const int d = 7 * i + j + 2 - g.first;
    *day = d >= 1 && d <= g.days ? d : 0;
    return LTRB(left, top, right, bottom);
}

// The title band of a month grid. `filled`: the band is filled even when it is white.
void drawTitleBand(Canvas& canvas, const TCalDrawInfo& info, const MonthGeometry& g,
                   const QString& title, bool filled)
{
    canvas.SetFont(info.TitleFontName, info.TitleFontSize, info.TitleFontStyle,
                   info.TitleFontColor);
    if (filled || info.TitleBackColor != clWhite)
        canvas.Fill(g.rL, g.tTop, g.rR, g.tBottom + 1, info.TitleBackColor);
    const QRect band = LTRB(g.rL, g.tTop, g.rR, g.tBottom);
    canvas.Text(band, Qt::AlignCenter, fitted(canvas, title, band));
}

// The lines of the grid by the cell border style. The screen draws each line once across
// the grid (the week column too); paper outlines every cell and the week column's box of
// every row.
void drawGridLines(Canvas& canvas, const MonthGeometry& g, TCalBorderStyle border)
{
    if (canvas.OnPaper()) {
        for (int i = 0; i < 6; ++i) {
            const int top = g.gTop + i * g.rowH;
            const int bottom = i == 5 ? g.gBottom : top + g.rowH;
            if (g.gLeft > g.rL)
                DrawBorder(canvas, LTRB(g.rL, top, g.gLeft, bottom), border);
            for (int j = 0; j < 7; ++j) {
                const int left = g.gLeft + j * g.colW;
                const int right = j == 6 ? g.gRight : left + g.colW;
                DrawBorder(canvas, LTRB(left, top, right, bottom), border);
            }
        }
        return;
    }
    if (border != cbNone) {
        const int first = border == cbBottom ? 1 : 0;
        const int last = border == cbTop ? 5 : 6;
        for (int k = first; k <= last; ++k) {
            const int y = k == 6 ? g.gBottom : g.gTop + k * g.rowH;
            canvas.Line(g.rL, y, g.gRight, y);
        }
    }
    if (border == cbAll) {
        for (int k = 0; k <= 7; ++k) {
            const int x = k == 7 ? g.gRight : g.gLeft + k * g.colW;
            canvas.Line(x, g.gTop, x, g.gBottom);
        }
    }
}

} // namespace

void LayoutMonthGrid(Canvas& canvas, TCalDrawInfo& info)
{
    const MonthGeometry g = monthGeometry(canvas, info);
    info.TitleRect = g.titleRect;
    info.HeadersRect = LTRB(g.rL, g.hTop, g.rR, g.hBottom);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 7; ++j) {
            int day = 0;
            const QRect r = numberRect(g, i, j, &day);
            TCalCell& cell = info.Cells[size_t(7 * i + j)];
            cell.rTotal = r;
            cell.iDay = day;
            cell.rFree = g.upperRight
                             ? LTRB(r.left(), r.top() + g.numberHeight, RightOf(r), BottomOf(r))
                             : QRect();
        }
    }
}

void LayoutMonthGrid(TCalDrawInfo& info)
{
    ScreenCanvas measure(nullptr, info.Scale);
    LayoutMonthGrid(measure, info);
}

void DrawMonthGrid(QPainter& canvas, const TCalDrawInfo& info, const QString& userTitle)
{
    ScreenCanvas screen(&canvas, info.Scale);
    DrawMonthGrid(screen, info, userTitle);
}

void DrawMonthGrid(Canvas& canvas, const TCalDrawInfo& info, const QString& userTitle, bool opaque)
{
    const MonthGeometry g = monthGeometry(canvas, info);
    const int rL = g.rL;
    const int rR = g.rR;
    // The sheet is white already: paper fills the background, and a white title band, only
    // for a grid on something coloured.
    const bool filled = !canvas.OnPaper() || opaque;

    // The background: the whole area, which holds the inner rectangle r as well.
    if (filled)
        canvas.Fill(info.Area, info.BackColor);
    drawTitleBand(canvas, info, g, GridTitle(info, userTitle), filled);

    // The weekday row.
    canvas.SetFont(info.HeaderFontName, info.HeaderFontSize, info.HeaderFontStyle,
                   info.HeaderFontColor);
    canvas.Fill(rL, g.hTop, rR, g.hBottom + 1, info.HeadersBackColor);
    DrawBorder(canvas, LTRB(rL, g.hTop, rR, g.hBottom), info.HeadersBorder);
    for (int c = 0; c < 7; ++c) {
        const int left = g.gLeft + c * g.colW + 1;
        const QRect box = LTRB(left, g.hTop, left + g.colW - 2, g.hBottom);
        canvas.Text(
            box, Qt::AlignCenter,
            fitted(canvas, GridHeaderText(info, DayNameIndexOfColumn(info.StartOfWeek, c)), box));
    }

    // The grid.
    canvas.SetFont(info.CellFontName, info.CellFontSize, info.CellFontStyle, info.CellFontColor);
    drawGridLines(canvas, g, info.CellBorder);
    // Day numbers in the upper right corner, or centred; paper puts centred ones at the top of
    // their cell as well.
    const int numberAlign = g.upperRight       ? int(Qt::AlignRight | Qt::AlignTop)
                            : canvas.OnPaper() ? int(Qt::AlignHCenter | Qt::AlignTop)
                                               : int(Qt::AlignCenter);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 7; ++j) {
            int day = 0;
            const QRect r = numberRect(g, i, j, &day);
            if (day != 0)
                canvas.Text(r, numberAlign, fitted(canvas, QString::number(day), r));
        }
    }

    if (QPainter* painter = canvas.Painter())
        DrawGridMarks(*painter, info, {rL, g.gLeft, g.gTop, g.colW, g.rowH, canvas.Scale()});
    DrawBorder(canvas, LTRB(rL, g.rT, rR, g.rB), info.CalendarBorder);
}

QString WeekPlannerTitle(const TCalDrawInfo& info)
{
    const QDate s = plannerStart(info);
    const QDate e = s.addDays(std::max(1, info.PlannerDays) - 1);
    auto M = [&](int m) { return nameAt(info.MonthNames, m); };
    const QString day = QString::number(s.day());
    const QString year = QString::number(s.year());
    const QString de = QString::number(e.day());
    const QString ye = QString::number(e.year());
    if (s.year() == e.year() && s.month() == e.month())
        return M(s.month()) + QLatin1Char(' ') + day + QLatin1Char('-') + de +
               QStringLiteral(", ") + year;
    if (s.year() == e.year())
        return M(s.month()) + QLatin1Char(' ') + day + QStringLiteral(" - ") + M(e.month()) +
               QLatin1Char(' ') + de + QStringLiteral(", ") + ye;
    return M(s.month()) + QLatin1Char(' ') + day + QStringLiteral(", ") + year +
           QStringLiteral(" - ") + M(e.month()) + QLatin1Char(' ') + de + QStringLiteral(", ") + ye;
}

QString DayPlannerTitle(const TCalDrawInfo& info)
{
    const QDate s = plannerStart(info);
    return nameAt(info.DayNames, DayOfWeek(s.year(), s.month(), s.day())) + QStringLiteral(", ") +
           nameAt(info.MonthNames, s.month()) + QLatin1Char(' ') + QString::number(s.day()) +
           QStringLiteral(", ") + QString::number(s.year());
}

PlannerText WeekPlannerText(const TCalDrawInfo& info, const QString& userTitle)
{
    const int n = std::max(1, info.PlannerDays);
    const QDate s = plannerStart(info);
    PlannerText t;
    for (int k = 0; k < n; ++k) {
        const QDate d = s.addDays(k);
        t.upper << GridHeaderText(info, DayOfWeek(d.year(), d.month(), d.day()));
        t.lower << QString::number(d.day()) + QLatin1Char(' ') +
                       nameAt(info.MonthNames, d.month()).left(3);
    }
    t.upper << QStringLiteral("Notes");
    t.lower << QString();
    t.title = userTitle.isEmpty() ? WeekPlannerTitle(info) : userTitle;
    return t;
}

PlannerText DayPlannerText(const TCalDrawInfo& info, const QString& userTitle)
{
    const int n = std::max(1, info.PlannerRows);
    PlannerText t;
    TDateTime time = info.PlannerStart;
    for (int row = 0; row < n; ++row) {
        t.upper << FormatPlannerTime(time);
        t.lower << QString();
        time = AddMinutes(60, time);
    }
    t.upper << QStringLiteral("Notes");
    t.lower << QString();
    t.title = userTitle.isEmpty() ? DayPlannerTitle(info) : userTitle;
    return t;
}

namespace {

// Where the parts of a planner fall on a canvas.
struct PlannerGeometry
{
    int rL, rT, rR, rB;
    int titleBottom;
    int bL, bT, bR, bB; // the box area
    int rowH;
    int colRight; // the right edge of the label column
};

PlannerGeometry plannerGeometry(Canvas& canvas, const TCalDrawInfo& info, int boxCount)
{
    PlannerGeometry g{};
    const QRect A = info.Area;
    g.rL = A.left();
    g.rT = A.top();
    g.rR = RightOf(A) - 1;
    g.rB = BottomOf(A) - 1;
    // The title line is as high as the title font's text on screen, 1.6 title font sizes on
    // paper, for week and day planners alike.
    canvas.SetFont(info.TitleFontName, info.TitleFontSize, info.TitleFontStyle,
                   info.TitleFontColor);
    g.titleBottom =
        g.rT + 1 + (canvas.OnPaper() ? trunc(canvas.FontPixels(1) * 1.6) : canvas.LineHeight());
    g.bL = g.rL;
    g.bT = g.titleBottom + 1;
    g.bR = g.rR;
    g.bB = g.rB;
    g.rowH = boxCount < 1 ? 0 : (g.bB - g.bT) / boxCount;
    g.colRight = g.bL + trunc((g.bR - g.bL) * 0.15);
    return g;
}

} // namespace

void LayoutPlannerBoxes(Canvas& canvas, TCalDrawInfo& info, int boxCount,
                        const QStringList& lowerLabels)
{
    const PlannerGeometry g = plannerGeometry(canvas, info, boxCount);
    info.TitleRect = LTRB(g.rL + 5, g.rT + 1, g.rR - 5, g.titleBottom);
    // A planner has no weekday row, and only its boxes are cells.
    info.HeadersRect = QRect();
    for (TCalCell& c : info.Cells)
        c = TCalCell{};
    for (int i = 0; i < boxCount && i < int(info.Cells.size()); ++i) {
        TCalCell& cell = info.Cells[size_t(i)];
        bool ok = false;
        const int day = lowerLabels.value(i).left(2).trimmed().toInt(&ok);
        cell.iDay = ok ? day : 0;
        const int bottom = i == boxCount - 1 ? g.bB - 4 : g.bT + (i + 1) * g.rowH - 4;
        cell.rFree = LTRB(g.colRight + 4, g.bT + i * g.rowH + 4, g.bR - 4, bottom);
        cell.rTotal = cell.rFree;
    }
}

void LayoutPlannerBoxes(TCalDrawInfo& info, int boxCount, const QStringList& lowerLabels)
{
    ScreenCanvas measure(nullptr, info.Scale);
    LayoutPlannerBoxes(measure, info, boxCount, lowerLabels);
}

void LayoutWeekPlanner(TCalDrawInfo& info)
{
    const PlannerText t = WeekPlannerText(info, QString());
    LayoutPlannerBoxes(info, int(t.upper.size()), t.lower);
}

void LayoutDayPlanner(TCalDrawInfo& info)
{
    const PlannerText t = DayPlannerText(info, QString());
    LayoutPlannerBoxes(info, int(t.upper.size()), t.lower);
}

void DrawWeekPlanner(QPainter& canvas, const TCalDrawInfo& info, const QString& userTitle)
{
    const PlannerText t = WeekPlannerText(info, userTitle);
    DrawPlannerBoxes(canvas, info, int(t.upper.size()), t.title, t.upper, t.lower);
}

void DrawDayPlanner(QPainter& canvas, const TCalDrawInfo& info, const QString& userTitle)
{
    const PlannerText t = DayPlannerText(info, userTitle);
    DrawPlannerBoxes(canvas, info, int(t.upper.size()), t.title, t.upper, t.lower);
}

void DrawPlannerBoxes(QPainter& canvas, const TCalDrawInfo& info, int boxCount,
                      const QString& title, const QStringList& upperLabels,
                      const QStringList& lowerLabels)
{
    ScreenCanvas screen(&canvas, info.Scale);
    DrawPlannerBoxes(screen, info, boxCount, title, upperLabels, lowerLabels);
}

void DrawPlannerBoxes(Canvas& canvas, const TCalDrawInfo& info, int boxCount, const QString& title,
                      const QStringList& upperLabels, const QStringList& lowerLabels)
{
    const bool paper = canvas.OnPaper();
    const PlannerGeometry g = plannerGeometry(canvas, info, boxCount);
    // Paper leaves the background and the boxes the white of the sheet, and starts the
    // title's line at the top of its band.
    if (!paper)
        canvas.Fill(info.Area, info.BackColor);
    canvas.SetFont(info.TitleFontName, info.TitleFontSize, info.TitleFontStyle,
                   info.TitleFontColor);
    canvas.Text(LTRB(g.rL + 5, g.rT + 1, g.rR - 5, g.titleBottom),
                paper ? int(Qt::AlignHCenter | Qt::AlignTop) : int(Qt::AlignCenter), title);

    // The box area's outline: on paper its lines lie on the area's right and bottom edges.
    const QRect body = LTRB(g.bL, g.bT, g.bR, g.bB);
    if (paper)
        DrawBorder(canvas, body, cbAll);
    else
        canvas.Rectangle(g.bL, g.bT, g.bR, g.bB, info.BackColor);
    if (boxCount < 1)
        return;
    canvas.Fill(g.bL + 1, g.bT + 1, g.colRight, g.bB - 1, info.HeadersBackColor);

    canvas.SetFont(info.HeaderFontName, info.HeaderFontSize, info.HeaderFontStyle,
                   info.HeaderFontColor);
    for (int i = 0; i < boxCount; ++i) {
        const int top = g.bT + 1 + i * g.rowH;
        const int mid = top + g.rowH / 2;
        canvas.Text(LTRB(g.bL + 1, top, g.colRight, mid), Qt::AlignHCenter | Qt::AlignBottom,
                    upperLabels.value(i));
        canvas.Text(LTRB(g.bL + 1, mid, g.colRight, mid + g.rowH / 2),
                    Qt::AlignHCenter | Qt::AlignTop, lowerLabels.value(i));
    }

    canvas.Line(g.colRight, g.bT, g.colRight, g.bB);
    for (int k = 1; k < boxCount; ++k)
        canvas.Line(g.bL, g.bT + k * g.rowH, g.bR, g.bT + k * g.rowH);
    // Paper draws the outline once more, over the ends of the lines.
    if (paper)
        DrawBorder(canvas, body, cbAll);
}

} // namespace orv
