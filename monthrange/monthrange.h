#pragma once
// A range of months printed from one design: the page's look (layout, styles, fonts, colours,
// objects) on every sheet, and for each month the day notes its sources give (recurring dates,
// events of iCalendar files), filled into the cells as the fill command fills one month. The
// design's own notes belong to its own month.
#include "events/icsreader.h"
#include "holidays/holidayset.h"
#include "recurring/evaluate.h"

#include <QDate>
#include <QList>
#include <QTextCharFormat>
#include <functional>

class QPagedPaintDevice;

namespace orv {

class TCalendarPanel32;
class TPagedReport;

// What goes into the cells of a month: one text per day, in fill order.
using MonthNotes = std::function<QList<DayText>(int year, int month)>;

// The lines of a recurring dates store (all of them, or those the user ticked) as a source:
// for each month the lines the fill command offers for it, placed as it places them.
MonthNotes RecurringNotes(const QStringList& lines);
// Event days (read once for the whole range) as a source: each month's days in their order,
// "HH:MM Summary" for timed events and "Summary" for all-day ones.
MonthNotes EventNotes(const QList<EventDay>& days);
// The public holidays of a country or one of its regions as a source: each holiday (and each
// substitute day) named in English or in the country's language.
MonthNotes HolidayNotes(const HolidaySet& set, const QString& region, bool localNames);

struct MonthRange
{
    int year = 2000;
    int month = 1; // the first month
    int count = 1; // how many months
};

// The first month and the month `offset` months after it.
void MonthAfter(int year, int month, int offset, int* outYear, int* outMonth);
// The first and the last day of a range.
QDate FirstDayOf(const MonthRange& range);
QDate LastDayOf(const MonthRange& range);

// Prints one sheet per month of the range from a copy of the design (the design itself is
// only read). Each month's cells hold the design's notes when it is the design's own month,
// then what every source gives for it, in the order of the sources; a text a cell already
// holds as a paragraph of its own is not added again. A note added to an empty cell is
// written in `noteFormat`. Floating calendars move with the month. The device gets the
// page's paper and the report its orientation before every sheet.
//
// `progress(done, total)` is called before each sheet and once at the end; when it returns
// false the printing stops and the function returns false (the caller drops what was drawn).
// Throws EReportError when the device fails.
bool PrintMonthRange(const TCalendarPanel32& design, const MonthRange& range,
                     const QList<MonthNotes>& sources, const QTextCharFormat& noteFormat,
                     QPagedPaintDevice& device, TPagedReport& report,
                     const std::function<bool(int done, int total)>& progress = {});

} // namespace orv
