/*
 * Draws and prepares what a month grid shows besides its days: week numbers and moon-phase discs
 * over a GridFrame, the title text and the weekday header texts. Mark sizes come from the cell
 * font's unzoomed points and the frame's scale. FillGridMarks supplies the points, the locale and
 * the abbreviated and narrow day names, which GridTitle and GridHeaderText then read. Locale
 * lookups and the week column's width are kept in per-thread caches keyed by their inputs.
 */
#include "calendar/gridmarks.h"

#include "almanac/localenames.h"
#include "almanac/moon.h"
#include "almanac/weeks.h"
#include "calendar/calpage.h"
#include "calendar/calrules.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace orv {

namespace {

// Sizes in page pixels (1/96 inch) for a day-number font of `points`.
double weekFontPixels(int points)
{
    // Six tenths of the font's height at 96 page pixels per inch, and at least 4. For example, 10
    // points give 0.6 × 10 × 96 / 72 = 8.
    return std::max(4.0, 0.6 * points * kPagePPI / 72.0);
}

double moonDiameter(int points)
{
    // Three quarters of the font's height, and at least 5. For example, 10 points give a 10-pixel
    // disc.
    return std::max(5.0, 0.75 * points * kPagePPI / 72.0);
}

QFont weekFont(const TCalDrawInfo& info, double scale)
{
    // Size 1 is only a placeholder, replaced by the pixel size below. Strike-out and underline are
    // removed so the numbers stay plain.
    QFont f = TFont::MakeQFont(info.CellFontName, 1, info.CellFontStyle & ~fsStrikeOut);
    f.setPixelSize(std::max(1, int(std::lround(weekFontPixels(info.CellFontPoints) * scale))));
    f.setUnderline(false);
    return f;
}

// The disc of a phase: new moon filled, full moon an outline, the quarters lit on the side
// the northern sky shows (first quarter the right half, last quarter the left).
void drawMoon(QPainter& p, const QRectF& box, MoonPhase phase, const QColor& color, double pen)
{
    p.setPen(QPen(color, pen));
    // Only a new moon is filled; the other phases start as an outline.
    p.setBrush(phase == MoonPhase::New ? QBrush(color) : QBrush(Qt::NoBrush));
    p.drawEllipse(box);
    if (phase == MoonPhase::FirstQuarter || phase == MoonPhase::LastQuarter) {
        // The dark half is filled: the left one at first quarter, the right one at last.
        QPainterPath half;
        // Qt angles run counterclockwise from three o'clock. From 90° the 180° arc passes the left
        // side down to the bottom; from -90° it passes the right side up to the top.
        const double start = phase == MoonPhase::FirstQuarter ? 90 : -90;
        half.moveTo(box.center());
        half.arcTo(box, start, 180);
        half.closeSubpath();
        p.fillPath(half, color);
    }
}

QString nameOfDay(const std::array<QString, 7>& names, int day)
{
    // Days outside 1..7 give an empty name, which the callers read as having no name.
    return day >= 1 && day <= 7 ? names[size_t(day - 1)] : QString();
}

} // namespace

int WeekColumnWidth(const TCalDrawInfo& info, double scale)
{
    if (!info.WeekNumbers)
        return 0;
    // Laid out at every layout and paint: the width at 100 % is kept for the last font asked.
    thread_local QString lastName;
    thread_local TFontStyles lastStyle = 0;
    thread_local int lastPoints = -1;
    thread_local double lastWidth = 0;
    // The width is measured at scale 1 and kept per thread for the last name, style and points.
    // Because the scale is applied afterwards, a zoom change needs no new measurement.
    if (info.CellFontName != lastName || info.CellFontStyle != lastStyle ||
        info.CellFontPoints != lastPoints) {
        const QFontMetricsF fm(weekFont(info, 1.0));
        // Room for two digits plus 6 pixels. For example, a measured 14 gives 20, which becomes 30
        // at scale 1.5.
        lastWidth = fm.horizontalAdvance(QStringLiteral("53")) + 6;
        lastName = info.CellFontName;
        lastStyle = info.CellFontStyle;
        lastPoints = info.CellFontPoints;
    }
    return int(std::lround(lastWidth * scale));
}

void DrawGridMarks(QPainter& painter, const TCalDrawInfo& info, const GridFrame& f)
{
    const bool anyMoon = std::any_of(info.MoonOfDay.begin(), info.MoonOfDay.end(),
                                     [](signed char m) { return m != 0; });
    if (!info.WeekNumbers && !anyMoon)
        return;
    const QColor color = ColorToQColor(info.CellFontColor);
    // Saving and restoring keeps the font, pen, brush and antialiasing set here out of the
    // caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double s = f.scale;

    // Week numbers are drawn only when the frame leaves room to the left of the first day column.
    if (info.WeekNumbers && f.gridLeft > f.left) {
        painter.setFont(weekFont(info, s));
        painter.setPen(color);
        const std::array<int, 6> weeks = GridWeekNumbers(info.Year, info.Month, info.StartOfWeek);
        const int pad = int(std::lround(2 * s));
        for (int row = 0; row < 6; ++row) {
            // A zero week number leaves that row blank.
            if (weeks[size_t(row)] == 0)
                continue;
            const QRect box(f.left, f.top + row * f.rowH + pad, f.gridLeft - f.left,
                            std::max(1, f.rowH - 2 * pad));
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                             QString::number(weeks[size_t(row)]));
        }
    }

    if (anyMoon) {
        const int first = FirstPosition(info.Year, info.Month, info.StartOfWeek);
        const int days = DaysInMonth(info.Year, info.Month);
        const double d = moonDiameter(info.CellFontPoints) * s;
        const double inset = 3 * s;
        // The day indexes the marks directly, bounded by both the month's length and the array's
        // size.
        for (int day = 1; day <= days && day < int(info.MoonOfDay.size()); ++day) {
            const int mark = info.MoonOfDay[size_t(day)];
            // Values outside 1..4 carry no phase; the rest map back to a phase by subtracting one.
            if (mark < 1 || mark > 4)
                continue;
            // For example, with day 1 at position 4, day 10 lands at 13, which is row 1, column 5.
            const int position = first + day - 1; // 1..42
            const int row = (position - 1) / 7;
            const int col = (position - 1) % 7;
            const QRectF box(f.gridLeft + col * f.colW + inset, f.top + row * f.rowH + inset, d, d);
            drawMoon(painter, box, MoonPhase(mark - 1), color, std::max(0.5, 0.8 * s));
        }
    }
    painter.restore();
}

QString GridTitle(const TCalDrawInfo& info, const QString& userTitle)
{
    // A user title replaces everything, including the year.
    if (!userTitle.isEmpty())
        return userTitle;
    const QString name =
        info.Month >= 1 && info.Month <= 12 ? info.MonthNames[size_t(info.Month - 1)] : QString();
    if (!info.ShowYear)
        return name;
    if (!info.TitleLocale.isEmpty() && info.Month >= 1 && info.Month <= 12) {
        // The locale's pattern is looked up once per month shown, not per drawing.
        thread_local QString lastLocale;
        thread_local int lastMonth = 0;
        thread_local int lastYear = 0;
        thread_local QString own;
        thread_local QString title;
        // The locale's month name and title are looked up again only when the locale, month or
        // year changes.
        if (info.TitleLocale != lastLocale || info.Month != lastMonth || info.Year != lastYear) {
            const QLocale locale(info.TitleLocale);
            own = locale.standaloneMonthName(info.Month, QLocale::LongFormat);
            title = MonthYearTitle(locale, info.Month, info.Year);
            lastLocale = info.TitleLocale;
            lastMonth = info.Month;
            lastYear = info.Year;
        }
        // The page's own name (typed over, say) takes the locale's place in its title.
        if (!own.isEmpty() && title.contains(own))
            return QString(title).replace(own, name);
        // When the locale's name is missing from its title but the page uses that name unchanged,
        // the locale's title stands as it is.
        if (name == own)
            return title;
    }
    // Otherwise the result is the name, then the year. For example, a month named Marzec in 2027
    // gives "Marzec 2027".
    return name + QLatin1Char(' ') + QString::number(info.Year);
}

QString GridHeaderText(const TCalDrawInfo& info, int day)
{
    const QString name = nameOfDay(info.DayNames, day);
    switch (info.HeadersStyle) {
    case dsFirstChar: {
        const QString narrow = nameOfDay(info.NarrowDayNames, day);
        // Without a narrow locale form, the first character of the full name is used.
        return narrow.isEmpty() ? name.left(1) : narrow;
    }
    case dsThreeChars: {
        const QString abbreviated = nameOfDay(info.ShortDayNames, day);
        return abbreviated.isEmpty() ? name.left(3) : abbreviated;
    }
    case dsWhole:
        break;
    }
    return name;
}

void FillGridMarks(TCalDrawInfo& info, const TCalendarPage& page)
{
    // The page's own size, not zoomed: the marks scale through the frame instead.
    info.CellFontPoints = page.CellFont().Size();
    info.TitleLocale = page.NamesLocale();
    // Cleared first, so without a locale, or for days the page renamed, the headers fall back to
    // cutting the full name.
    info.ShortDayNames = {};
    info.NarrowDayNames = {};
    if (info.TitleLocale.isEmpty())
        return;
    // Filled at every layout: the names of the last locale asked are kept.
    struct Names
    {
        QString locale;
        LocaleNames names;
        std::array<QString, 7> narrow; // Sunday first
    };
    thread_local Names last;
    if (last.locale != info.TitleLocale) {
        const QLocale locale(info.TitleLocale);
        last.names = NamesOfLocale(locale);
        for (int d = 1; d <= 7; ++d) // QLocale counts Monday = 1 .. Sunday = 7
            last.narrow[size_t(d - 1)] =
                locale.standaloneDayName(d == 1 ? 7 : d - 1, QLocale::NarrowFormat);
        last.locale = info.TitleLocale;
    }
    for (int d = 1; d <= 7; ++d) {
        // A day whose page name differs from the locale's full name keeps empty short forms.
        if (page.DayName(d) != last.names.days[size_t(d - 1)])
            continue;
        info.ShortDayNames[size_t(d - 1)] = last.names.shortDays[size_t(d - 1)];
        info.NarrowDayNames[size_t(d - 1)] = last.narrow[size_t(d - 1)];
    }
}

} // namespace orv
