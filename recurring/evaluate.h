#pragma once
// Where recurring entries fall in a month, and the movable feasts tied to Easter.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// Easter Sunday of a Gregorian year (1583 and later; an invalid date before).
QDate EasterSunday(int year);
// The day of the month on which the feast falls when it falls in that month, else 0.
int EasterDayInMonth(int year, int month);
int GoodFridayDayInMonth(int year, int month);
int PalmSundayDayInMonth(int year, int month);

// The days of the month on which an entry line places its text, ascending; only days the
// month has.
QList<int> EntryDaysInMonth(const QString& line, int year, int month);
// Whether the fill command offers a line for the month: "@" and "$" lines whose code reads
// and names that month or every month, feasts falling in that month, and always weekday
// lines, other keywords and lines without a formula (those place nothing).
bool EntryBelongsToMonth(const QString& line, int year, int month);

// The lines of a store the fill command offers for a month, in their order.
QStringList FillOffer(const QStringList& lines, int year, int month);

// One line of text for one day of the month.
struct DayText
{
    int day = 0;
    QString text;
    bool operator==(const DayText&) const = default;
};
// What filling a month with the chosen lines puts where: line by line from the top, each
// line's days ascending.
QList<DayText> FillDayTexts(const QStringList& chosen, int year, int month);

} // namespace orv
