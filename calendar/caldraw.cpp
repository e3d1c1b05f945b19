#include "calendar/caldraw.h"

#include "calendar/calrules.h"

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

void DrawMonthGrid(QPainter& canvas, TCalDrawInfo& info, const QString& userTitle)
{
    const QRect A = info.Area;
    const int p = FirstPosition(info.Year, info.Month, info.StartOfWeek);
    const int n = DaysInMonth(info.Year, info.Month);

    const int rL = A.left();
    const int rT = A.top();
    const int rR = RightOf(A) - 1;
    const int rB = BottomOf(A) - 1;

    // The background: the whole area, which holds the inner rectangle r as well.
    fill(canvas, A, ColorToQColor(info.BackColor));

    // The title band. TitleRect is taken before the minimum height applies.
    SetCanvasFont(canvas, info.TitleFontName, info.TitleFontSize, info.TitleFontStyle,
                  info.TitleFontColor);
    const int tTop = rT + 1;
    int tBottom = tTop + trunc((rB - rT) * 0.17);
    info.TitleRect = LTRB(rL, tTop, rR, tBottom);
    if (tBottom - tTop < info.MinTitleHeight)
        tBottom = tTop + info.MinTitleHeight;
    fill(canvas, rL, tTop, rR, tBottom + 1, ColorToQColor(info.TitleBackColor));

    QString title = userTitle;
    if (title.isEmpty()) {
        title = nameAt(info.MonthNames, info.Month);
        if (info.ShowYear)
            title += QLatin1Char(' ') + QString::number(info.Year);
    }
    text(canvas, rL, tTop, rR, tBottom, Qt::AlignCenter, title);

    const int colW = (rR - rL) / 7;

    // The weekday row.
    SetCanvasFont(canvas, info.HeaderFontName, info.HeaderFontSize, info.HeaderFontStyle,
                  info.HeaderFontColor);
    const int hTop = tBottom + 1;
    const int hBottom = hTop + trunc(pixelHeight(info.HeaderFontSize) * 1.5);
    info.HeadersRect = LTRB(rL, hTop, rR, hBottom);
    fill(canvas, rL, hTop, rR, hBottom + 1, ColorToQColor(info.HeadersBackColor));
    DrawBorder(canvas, info.HeadersRect, info.HeadersBorder);
    for (int c = 0; c < 7; ++c) {
        const int left = rL + c * colW + 1;
        const QString name = nameAt(info.DayNames, DayNameIndexOfColumn(info.StartOfWeek, c));
        text(canvas, left, hTop, left + colW - 2, hBottom, Qt::AlignCenter,
             HeaderText(name, info.HeadersStyle));
    }

    // The grid. The last column and row take what the integer divisions leave over: their
    // lines lie at gRight and gBottom while the cells stay colW and rowH wide.
    SetCanvasFont(canvas, info.CellFontName, info.CellFontSize, info.CellFontStyle,
                  info.CellFontColor);
    const int gTop = hBottom;
    const int gBottom = rB;
    const int gLeft = rL;
    const int gRight = rR;
    const int rowH = (gBottom - gTop) / 6;

    const TCalBorderStyle border = info.CellBorder;
    if (border != cbNone) {
        const int first = border == cbBottom ? 1 : 0;
        const int last = border == cbTop ? 5 : 6;
        for (int k = first; k <= last; ++k) {
            const int y = k == 6 ? gBottom : gTop + k * rowH;
            line(canvas, gLeft, y, gRight, y);
        }
    }
    if (border == cbAll) {
        for (int k = 0; k <= 7; ++k) {
            const int x = k == 7 ? gRight : gLeft + k * colW;
            line(canvas, x, gTop, x, gBottom);
        }
    }

    const bool upperRight = info.NumberPosition == cnpUpperRight;
    const int nineHeight = upperRight ? textHeight(canvas.font()) : 0;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 7; ++j) {
            int left = gLeft + j * colW + 1;
            const int top = gTop + i * rowH + 1;
            int right = left + colW - 2;
            const int bottom = top + rowH - 2;
            if (upperRight) {
                left += 4;
                right -= 5;
            }
            int d = 7 * i + j + 2 - p;
            if (d >= 1 && d <= n)
                text(canvas, left, top, right, bottom,
                     upperRight ? int(Qt::AlignRight | Qt::AlignTop) : int(Qt::AlignCenter),
                     QString::number(d));
            else
                d = 0;
            TCalCell& cell = info.Cells[size_t(7 * i + j)];
            cell.rTotal = LTRB(left, top, right, bottom);
            cell.iDay = d;
            cell.rFree = upperRight ? LTRB(left, top + nineHeight, right, bottom) : QRect();
        }
    }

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
        const QString dayName = nameAt(info.DayNames, DayOfWeek(d.year(), d.month(), d.day()));
        t.upper << HeaderText(dayName, info.HeadersStyle);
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

void DrawWeekPlanner(QPainter& canvas, TCalDrawInfo& info, const QString& userTitle)
{
    const PlannerText t = WeekPlannerText(info, userTitle);
    DrawPlannerBoxes(canvas, info, int(t.upper.size()), t.title, t.upper, t.lower);
}

void DrawDayPlanner(QPainter& canvas, TCalDrawInfo& info, const QString& userTitle)
{
    const PlannerText t = DayPlannerText(info, userTitle);
    DrawPlannerBoxes(canvas, info, int(t.upper.size()), t.title, t.upper, t.lower);
}

void DrawPlannerBoxes(QPainter& canvas, TCalDrawInfo& info, int boxCount, const QString& title,
                      const QStringList& upperLabels, const QStringList& lowerLabels)
{
    const QRect A = info.Area;
    const int rL = A.left();
    const int rT = A.top();
    const int rR = RightOf(A) - 1;
    const int rB = BottomOf(A) - 1;
    const QColor back = ColorToQColor(info.BackColor);
    fill(canvas, A, back);

    // The title line is as high as the title font's text, for week and day planners alike.
    SetCanvasFont(canvas, info.TitleFontName, info.TitleFontSize, info.TitleFontStyle,
                  info.TitleFontColor);
    const int titleBottom = rT + 1 + textHeight(canvas.font());
    info.TitleRect = LTRB(rL + 5, rT + 1, rR - 5, titleBottom);
    text(canvas, rL + 5, rT + 1, rR - 5, titleBottom, Qt::AlignCenter, title);

    const int bL = rL;
    const int bT = titleBottom + 1;
    const int bR = rR;
    const int bB = rB;
    outlinedRect(canvas, bL, bT, bR, bB, back);
    if (boxCount < 1)
        return;

    const int rowH = (bB - bT) / boxCount;
    const int colRight = bL + trunc((bR - bL) * 0.15);
    fill(canvas, bL + 1, bT + 1, colRight, bB - 1, ColorToQColor(info.HeadersBackColor));

    SetCanvasFont(canvas, info.HeaderFontName, info.HeaderFontSize, info.HeaderFontStyle,
                  info.HeaderFontColor);
    for (int i = 0; i < boxCount; ++i) {
        const int top = bT + 1 + i * rowH;
        const int mid = top + rowH / 2;
        text(canvas, bL + 1, top, colRight, mid, Qt::AlignHCenter | Qt::AlignBottom,
             upperLabels.value(i));
        text(canvas, bL + 1, mid, colRight, mid + rowH / 2, Qt::AlignHCenter | Qt::AlignTop,
             lowerLabels.value(i));
    }

    line(canvas, colRight, bT, colRight, bB);
    for (int k = 1; k < boxCount; ++k)
        line(canvas, bL, bT + k * rowH, bR, bT + k * rowH);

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
