/*
 * Makes the note sources for months as closures that map a year and a month to day texts, and
 * prints a run of months from one design. PrintMonthRange copies the design page once. For each
 * month it shows that month, shifts the floating calendars by this step's change, merges the texts
 * of all sources day by day into the cells' RTF, matches the paper and prints one report page.
 * MonthAfter provides the month arithmetic for both LastDayOf and the printing loop. The progress
 * callback is asked before each month and once at the end, and false stops the run.
 */
#include "monthrange/monthrange.h"

#include "calendar/celltext.h"
#include "calendar/pagecopy.h"
#include "calendar/pdfexport.h"
#include "objects/flatcal/tgflatcalendar.h"
#include "print/basereport.h"

#include <QHash>
#include <QPagedPaintDevice>
#include <algorithm>

namespace orv {

MonthNotes RecurringNotes(const QStringList& lines)
{
    // The lines are captured by value, and the offer is worked out again at each call.
    return [lines](int year, int month) {
        return FillDayTexts(FillOffer(lines, year, month), year, month);
    };
}

MonthNotes EventNotes(const QList<EventDay>& days)
{
    // Keeps the order of `days`; several events on one day give several texts.
    return [days](int year, int month) {
        QList<DayText> out;
        for (const EventDay& d : days)
            if (d.date.year() == year && d.date.month() == month)
                out << DayText{d.date.day(), EventCellText(d)};
        return out;
    };
}

MonthNotes HolidayNotes(const HolidaySet& set, const QString& region, bool localNames)
{
    return [set, region, localNames](int year, int month) {
        QList<DayText> out;
        // The region is looked up at each call, so an unknown region yields no notes.
        const HolidaySet::Region* where = set.region(region);
        if (!where)
            return out;
        for (const DatedHoliday& h : set.holidaysIn(year, *where, localNames))
            if (h.date.month() == month)
                out << DayText{h.date.day(), h.name};
        return out;
    };
}

QDate FirstDayOf(const MonthRange& range)
{
    return QDate(range.year, range.month, 1);
}

QDate LastDayOf(const MonthRange& range)
{
    int year = 0;
    int month = 0;
    // A count below 1 is treated as 1. For example, November 2024 with count 3 gives offset 2,
    // index 24300, year 2025 and month 1, so the last day is January 31.
    MonthAfter(range.year, range.month, std::max(1, range.count) - 1, &year, &month);
    const QDate first(year, month, 1);
    return QDate(year, month, first.daysInMonth());
}

void MonthAfter(int year, int month, int offset, int* outYear, int* outMonth)
{
    // Months counted from year 0: floor division keeps ranges before the first month right.
    const int index = year * 12 + (month - 1) + offset;
    // For example, year 0, month 1 and offset -1 give index -1, so y = -((1 + 11) / 12) = -1 and
    // month = -1 + 12 + 1 = 12, which is December of year -1.
    const int y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    *outYear = y;
    *outMonth = index - y * 12 + 1;
}

bool PrintMonthRange(const TCalendarPanel32& design, const MonthRange& range,
                     const QList<MonthNotes>& sources, const QTextCharFormat& noteFormat,
                     QPagedPaintDevice& device, TPagedReport& report,
                     const std::function<bool(int done, int total)>& progress)
{
    // At least one page is printed, even for a count of 0.
    const int total = std::max(1, range.count);
    PageCopy copy(design);
    TCalendarPanel32& page = copy.page();
    int moved = 0; // how far the floating calendars were moved so far
    for (int n = 0; n < total; ++n) {
        if (progress && !progress(n, total))
            return false;
        int year = 0;
        int month = 0;
        MonthAfter(range.year, range.month, n, &year, &month);
        copy.ShowMonth(year, month);
        // A floating calendar keeps its distance in months from the page's month.
        const int shift = copy.MonthsAfterOwn() - moved;
        for (TGGraphicControl* o : page.Objects())
            if (auto* cal = qobject_cast<TGFlatCalendar*>(o)) {
                int y = 0;
                int m = 0;
                MonthAfter(cal->Year(), cal->Month(), shift, &y, &m);
                // The year is clamped to 1 to 9999. The month needs no clamp because MonthAfter
                // always returns 1 to 12.
                cal->SetYear(std::clamp(y, 1, 9999));
                cal->SetMonth(m);
            }
        moved += shift;
        // Every source's texts for a day go in together, in the order of the sources.
        QHash<int, QStringList> texts;
        // Records the days in the order they first appear, since iterating the QHash would give no
        // fixed order.
        QList<int> days;
        for (const MonthNotes& source : sources) {
            if (!source)
                continue;
            for (const DayText& p : source(year, month)) {
                if (!texts.contains(p.day))
                    days << p.day;
                texts[p.day] << p.text;
            }
        }
        for (const int day : days) {
            const int cell = page.CellOfDay(day);
            // A day with no cell on the page is skipped.
            if (cell < 1)
                continue;
            page.SetCellRtf(cell,
                            AppendNoteLines(page.CellRtf(cell), texts.value(day), noteFormat));
        }
        // A printer already has the page's paper (changing it in a running job is refused).
        const QPageSize paper = PaperOf(page);
        if (!device.pageLayout().pageSize().isEquivalentTo(paper))
            device.setPageSize(paper);
        page.SetReportOrientation(report);
        report.BeginPage();
        page.PrintPage(report, 0, 0);
    }
    // A false answer here still returns false, although every page has already been printed.
    if (progress && !progress(total, total))
        return false;
    return true;
}

} // namespace orv
