#include "calendar/caldraw.h"

#include "calendar/calrules.h"
#include "calendar/gridmarks.h"

#include <QDate>
#include <QFontMetrics>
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

void fill(QPainter& c, const QRect& r, const QColor& color)
{
    fill(c, r.left(), r.top(), RightOf(r), BottomOf(r), color);
}

// A horizontal or vertical black line from (x1, y1) to (x2, y2); the end point is not painted.
void line(QPainter& c, int x1, int y1, int x2, int y2)
{
    if (y1 == y2) {
        if (x1 < x2)
            fill(c, x1, y1, x2, y1 + 1, Qt::black);
        else if (x2 < x1)
            fill(c, x2 + 1, y1, x1 + 1, y1 + 1, Qt::black);
    } else if (x1 == x2) {
        if (y1 < y2)
            fill(c, x1, y1, x1 + 1, y2, Qt::black);
        else
            fill(c, x1, y2 + 1, x1 + 1, y1 + 1, Qt::black);
    }
}

// An outlined rectangle: a black outline on the pixels L..R-1, T..B-1, filled inside.
void outlinedRect(QPainter& c, int l, int t, int r, int b, const QColor& brush)
{
    if (r <= l || b <= t)
        return;
    fill(c, l, t, r, b, brush);
    fill(c, l, t, r, t + 1, Qt::black);
    fill(c, l, b - 1, r, b, Qt::black);
    fill(c, l, t, l + 1, b, Qt::black);
    fill(c, r - 1, t, r, b, Qt::black);
}

// Single-line text with a transparent background; "&" is shown as itself.
void text(QPainter& c, int l, int t, int r, int b, int align, const QString& s)
{
    if (r <= l || b <= t || s.isEmpty())
        return;
    c.drawText(QRect(l, t, r - l, b - t), align | Qt::TextSingleLine, s);
}

// The pixel height a font of this point size has on the 96 PPI page.
int pixelHeight(int size)
{
    return std::abs(MulDiv(size, kPagePPI, 72));
}

int textHeight(const QFont& font)
{
    return QFontMetrics(font).height();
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
    outlinedRect(canvas, l, t, r, b, brush);
}

void TextLTRB(QPainter& canvas, int l, int t, int r, int b, int align, const QString& s)
{
    text(canvas, l, t, r, b, align, s);
}

int FontPixelHeight(int points)
{
    return pixelHeight(points);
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

void DrawBorder(QPainter& canvas, const QRect& rect, TCalBorderStyle style)
{
    const int L = rect.left();
    const int T = rect.top();
    const int R = RightOf(rect);
    const int B = BottomOf(rect);
    switch (style) {
    case cbNone:
        break;
    case cbAll:
        line(canvas, L, T, R, T);
        line(canvas, R, T, R, B);
        line(canvas, R, B, L, B);
        line(canvas, L, B, L, T);
        break;
    case cbTop:
        line(canvas, L, T, R, T);
        break;
    case cbBottom:
        line(canvas, L, B, R, B);
        break;
    case cbTopBottom:
        line(canvas, L, T, R, T);
        line(canvas, L, B, R, B);
        break;
    }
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

// Where the parts of a month grid fall; the layout and the drawing both start from it.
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
    int numberHeight; // the line of a day number in the upper right corner
};

MonthGeometry monthGeometry(const TCalDrawInfo& info)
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
    g.gLeft = g.rL + WeekColumnWidth(info, info.Scale);
    g.colW = (g.rR - g.gLeft) / 7;
    g.hTop = g.tBottom + 1;
    g.hBottom = g.hTop + trunc(pixelHeight(info.HeaderFontSize) * 1.5);
    // The last column and row take what the integer divisions leave over: their lines lie at
    // gRight and gBottom while the cells stay colW and rowH wide.
    g.gTop = g.hBottom;
    g.gBottom = g.rB;
    g.gRight = g.rR;
    g.rowH = (g.gBottom - g.gTop) / 6;
    g.upperRight = info.NumberPosition == cnpUpperRight;
    g.numberHeight =
        g.upperRight
            ? textHeight(CanvasFont(info.CellFontName, info.CellFontSize, info.CellFontStyle))
            : 0;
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
        left += 4;
        right -= 5;
    }
    const int d = 7 * i + j + 2 - g.first;
    *day = d >= 1 && d <= g.days ? d : 0;
    return LTRB(left, top, right, bottom);
}

} // namespace

void LayoutMonthGrid(TCalDrawInfo& info)
{
    const MonthGeometry g = monthGeometry(info);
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

void DrawMonthGrid(QPainter& canvas, const TCalDrawInfo& info, const QString& userTitle)
{
    const MonthGeometry g = monthGeometry(info);
    const int rL = g.rL;
    const int rT = g.rT;
    const int rR = g.rR;
    const int rB = g.rB;

    // The background: the whole area, which holds the inner rectangle r as well.
    fill(canvas, info.Area, ColorToQColor(info.BackColor));

    SetCanvasFont(canvas, info.TitleFontName, info.TitleFontSize, info.TitleFontStyle,
                  info.TitleFontColor);
    fill(canvas, rL, g.tTop, rR, g.tBottom + 1, ColorToQColor(info.TitleBackColor));
    text(canvas, rL, g.tTop, rR, g.tBottom, Qt::AlignCenter, GridTitle(info, userTitle));

    // The weekday row.
    SetCanvasFont(canvas, info.HeaderFontName, info.HeaderFontSize, info.HeaderFontStyle,
                  info.HeaderFontColor);
    fill(canvas, rL, g.hTop, rR, g.hBottom + 1, ColorToQColor(info.HeadersBackColor));
    DrawBorder(canvas, LTRB(rL, g.hTop, rR, g.hBottom), info.HeadersBorder);
    for (int c = 0; c < 7; ++c) {
        const int left = g.gLeft + c * g.colW + 1;
        text(canvas, left, g.hTop, left + g.colW - 2, g.hBottom, Qt::AlignCenter,
             GridHeaderText(info, DayNameIndexOfColumn(info.StartOfWeek, c)));
    }

    // The grid.
    SetCanvasFont(canvas, info.CellFontName, info.CellFontSize, info.CellFontStyle,
                  info.CellFontColor);
    const TCalBorderStyle border = info.CellBorder;
    if (border != cbNone) {
        const int first = border == cbBottom ? 1 : 0;
        const int last = border == cbTop ? 5 : 6;
        for (int k = first; k <= last; ++k) {
            const int y = k == 6 ? g.gBottom : g.gTop + k * g.rowH;
            line(canvas, rL, y, g.gRight, y); // across the week column too
        }
    }
    if (border == cbAll) {
        for (int k = 0; k <= 7; ++k) {
            const int x = k == 7 ? g.gRight : g.gLeft + k * g.colW;
            line(canvas, x, g.gTop, x, g.gBottom);
        }
    }
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 7; ++j) {
            int day = 0;
            const QRect r = numberRect(g, i, j, &day);
            if (day != 0)
                text(canvas, r.left(), r.top(), RightOf(r), BottomOf(r),
                     g.upperRight ? int(Qt::AlignRight | Qt::AlignTop) : int(Qt::AlignCenter),
                     QString::number(day));
        }
    }

    DrawGridMarks(canvas, info, {rL, g.gLeft, g.gTop, g.colW, g.rowH, info.Scale});
    DrawBorder(canvas, LTRB(rL, rT, rR, rB), info.CalendarBorder);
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

// Where the parts of a planner fall.
struct PlannerGeometry
{
    int rL, rT, rR, rB;
    int titleBottom;
    int bL, bT, bR, bB; // the box area
    int rowH;
    int colRight; // the right edge of the label column
};

PlannerGeometry plannerGeometry(const TCalDrawInfo& info, int boxCount)
{
    PlannerGeometry g{};
    const QRect A = info.Area;
    g.rL = A.left();
    g.rT = A.top();
    g.rR = RightOf(A) - 1;
    g.rB = BottomOf(A) - 1;
    // The title line is as high as the title font's text, for week and day planners alike.
    g.titleBottom =
        g.rT + 1 +
        textHeight(CanvasFont(info.TitleFontName, info.TitleFontSize, info.TitleFontStyle));
    g.bL = g.rL;
    g.bT = g.titleBottom + 1;
    g.bR = g.rR;
    g.bB = g.rB;
    g.rowH = boxCount < 1 ? 0 : (g.bB - g.bT) / boxCount;
    g.colRight = g.bL + trunc((g.bR - g.bL) * 0.15);
    return g;
}

} // namespace

void LayoutPlannerBoxes(TCalDrawInfo& info, int boxCount, const QStringList& lowerLabels)
{
    const PlannerGeometry g = plannerGeometry(info, boxCount);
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
    const PlannerGeometry g = plannerGeometry(info, boxCount);
    const QColor back = ColorToQColor(info.BackColor);
    fill(canvas, info.Area, back);

    SetCanvasFont(canvas, info.TitleFontName, info.TitleFontSize, info.TitleFontStyle,
                  info.TitleFontColor);
    text(canvas, g.rL + 5, g.rT + 1, g.rR - 5, g.titleBottom, Qt::AlignCenter, title);

    outlinedRect(canvas, g.bL, g.bT, g.bR, g.bB, back);
    if (boxCount < 1)
        return;
    fill(canvas, g.bL + 1, g.bT + 1, g.colRight, g.bB - 1, ColorToQColor(info.HeadersBackColor));

    SetCanvasFont(canvas, info.HeaderFontName, info.HeaderFontSize, info.HeaderFontStyle,
                  info.HeaderFontColor);
    for (int i = 0; i < boxCount; ++i) {
        const int top = g.bT + 1 + i * g.rowH;
        const int mid = top + g.rowH / 2;
        text(canvas, g.bL + 1, top, g.colRight, mid, Qt::AlignHCenter | Qt::AlignBottom,
             upperLabels.value(i));
        text(canvas, g.bL + 1, mid, g.colRight, mid + g.rowH / 2, Qt::AlignHCenter | Qt::AlignTop,
             lowerLabels.value(i));
    }

    line(canvas, g.colRight, g.bT, g.colRight, g.bB);
    for (int k = 1; k < boxCount; ++k)
        line(canvas, g.bL, g.bT + k * g.rowH, g.bR, g.bT + k * g.rowH);
}

} // namespace orv
