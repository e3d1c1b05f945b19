#pragma once
// Recurring entries and their formulas.
//
// An entry is one line of text: columns 1 to 120 hold the event's text padded with blanks,
// the formula starts at column 121. The first character of the formula gives its kind:
//
//   "@MMDD"      day DD of month MM; MM = 00 is every month
//   "$O D M "    occurrence O (0 first .. 4 fifth, 5 last) of weekday D (0 Sunday .. 6
//                Saturday, 7 any day) in month M (0 every month); each number left-aligned
//                in two columns
//   "%digits"    every weekday whose digit (1 Sunday .. 7 Saturday) occurs
//   "#KEYWORD"   EASTER, GOODFRIDAY or PALMSUNDAY
//
// Formulas are read 10 characters wide, keywords 11 ("#GOODFRIDAY" and "#PALMSUNDAY" run one
// column past a padded formula).
#include <QString>
#include <array>
#include <optional>

namespace orv {

constexpr int kEntryTextWidth = 120;
constexpr int kFormulaWidth = 10;
constexpr int kKeywordWidth = 11;

// The text left-aligned in a field of n characters: padded with blanks or cut.
QString FixWidth(const QString& text, int n);
// The text without leading and trailing blanks; only the blank counts, not tabs.
QString TrimBlanks(const QString& text);

enum class FormulaKind { None, FixedDate, NthWeekday, Weekdays, Keyword, Other };

// The kind of an entry line: None when the line is too short to hold a formula.
FormulaKind KindOfEntry(const QString& line);
// Columns 1 to 120 of a line, as stored.
QString EntryTextOf(const QString& line);
// The formula of a line from column 121: 11 characters for a keyword, else 10.
QString FormulaOf(const QString& line);
// A line as the program stores it: the text in 120 columns (line breaks and other control
// characters become blanks, so one entry stays one line), the formula in 10.
QString MakeEntryLine(const QString& text, const QString& formula);

struct FixedDate
{
    int day = 0;
    int month = 0; // 0 = every month
};
struct NthWeekday
{
    int occurrence = 0; // 0 first .. 4 fifth, 5 last
    int weekday = 0;    // 0 Sunday .. 6 Saturday, 7 any day
    int month = 0;      // 0 = every month
};

// The numbers of a "@" or "$" formula; nullopt when one of them is not a decimal number.
std::optional<FixedDate> ParseFixedDate(const QString& code);
std::optional<NthWeekday> ParseNthWeekday(const QString& code);

// "@" + MM + DD, each with at least two digits.
QString MakeFixedDate(int day, int month);
// "$" + O + D + M, each left-aligned in two columns; empty when a number needs more columns.
QString MakeNthWeekday(int occurrence, int weekday, int month);
// A set of weekdays: [0] is Sunday, [6] Saturday.
using WeekdaySet = std::array<bool, 7>;
// "%" + the digits of the chosen weekdays in Sunday-to-Saturday order.
QString MakeWeekdays(const WeekdaySet& weekdays);
// The weekdays whose digit occurs in a "%" formula (or any text).
WeekdaySet WeekdaysOf(const QString& code);

// The number with its English suffix: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st ...
QString Ordinal(int n);

// How a formula reads: "25th of December", "3rd Sat of May", "Last Mon of May",
// "1st Day Each Month", "Mon,Fri". Empty when its numbers cannot be read or name no month or
// weekday, and for keywords.
QString DescribeFormula(const QString& code);
// What the lists show for a line: the trimmed text and the formula's description in
// parentheses for "@", "$" and "%" lines; any other line as its first 120 columns.
QString EntryDisplayText(const QString& line);
// The text a line puts into a day cell: trimmed for "@" and "$" lines, as stored (trailing
// blanks included) for the others.
QString EntryFillText(const QString& line);

// English month names (1 = January) and abbreviated day names (1 = Sunday); empty outside
// their range.
QString LongMonthName(int month);
QString ShortDayName(int weekday);

} // namespace orv
