#pragma once
// The rules of the calendar properties dialog that need no widget: the layout list and its
// mapping to page layouts, the margin lists, the date steps and the fixed texts.
#include "calendar/caltypes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace orv {

// The 13 entries of the layout list; several end with a space.
const QStringList& LayoutListEntries();
constexpr int kLayoutListCount = 13;

// Entries 0..8 exist in portrait (0) and landscape (1); 9..12 have no orientation.
TCalendarLayout LayoutFromList(int index, int orientation);
void ListFromLayout(TCalendarLayout layout, int& index, int& orientation);

// Margin lists: six steps of a quarter inch, then an empty entry meaning no margin.
constexpr int kMarginSteps = 6;
QStringList MarginEntries(bool millimetres, bool withEmptyEntry);
float MarginFromIndex(int index);
// The entry that shows a margin: the step at or below it (the first step for anything under
// half an inch); a margin of 0 shows the empty entry where the list has one.
int MarginIndexFromValue(float inches, bool listHasEmptyEntry);

// The date picker's steps. A year step moves 29 February to the 28th first.
QDate StepYear(const QDate& d, int years);
QDate StepMonth(const QDate& d, int months);
// Takes month, then year, then day into a date; a value below 1 (or out of range) leaves that
// part unchanged, and a day the month lacks becomes the month's last day.
QDate ApplyDateParts(const QDate& d, int month, int year, int day);

// The date label: the long date for a starting date, else the month name and the year.
QString DateLabelText(const QDate& d, bool startingDateMode);
QString DateCaption(bool startingDateMode);

// The short time format of the time label, and reading it back.
QString FormatShortTime(TDateTime t);
bool ParseShortTime(const QString& text, TDateTime& t);

// The example's zoom in steps of 10 %, kept between 20 % and 100 %.
float ExampleZoomIn(float zoom);
float ExampleZoomOut(float zoom);
int ExampleZoomPercent(float zoom);

// Names typed into a memo, one per line; a final line break does not start another line.
QStringList MemoLines(const QString& text);

// One language of the Language tab's list: "Polish (Poland) – polski (Polska)" and the name
// the page keeps ("pl_PL"; a script is named where the language is written in more than one).
struct LocaleChoice
{
    QString caption;
    QString name;
};
// Every locale Qt knows but the C locale, sorted by caption.
const std::vector<LocaleChoice>& LocaleChoices();

// A style sheet name is accepted when its extension, upper-cased, is ".QVS".
bool HasStyleSheetExtension(const QString& fileName);

// Help contexts: 2100 for the first page, one more per page.
constexpr int kHelpContextBase = 2100;

} // namespace orv
