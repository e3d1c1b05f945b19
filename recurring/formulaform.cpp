/*
 * Moves the formula editor's state between a stored formula and the group and control values.
 * SetFromFormula fills the fields from a code. BuildFormula checks them and returns either a code
 * or a refusal message. List indexes equal the stored numbers, so the -1 from listIndex marks a
 * value no list item can show, and BuildFormula then refuses it.
 */
#include "recurring/formulaform.h"

namespace orv {

namespace {

// The index a drop-down list shows for a value: -1 when it has no such item.
int listIndex(int value, int items)
{
    return value >= 0 && value < items ? value : -1;
}

} // namespace

void FormulaForm::SetFromFormula(const QString& code)
{
    if (code.startsWith(u'$')) {
        if (const auto f = ParseNthWeekday(code)) {
            group = FormulaGroup::Special;
            // Lists of 6, 8 and 13 items hold occurrences 0..5, weekdays 0..7 and months 0..12, so
            // "$9 0 0" leaves occurrence at -1.
            occurrence = listIndex(f->occurrence, 6);
            specialWeekday = listIndex(f->weekday, 8);
            specialMonth = listIndex(f->month, 13);
        }
        return;
    }
    if (code.startsWith(u'@')) {
        if (const auto f = ParseFixedDate(code)) {
            group = FormulaGroup::DayOfMonth;
            // For example, "@0045" reads as day 31.
            day = qBound(1, f->day, 31); // the spinner's range
            dayMonth = listIndex(f->month, 13);
        }
        return;
    }
    // Keyword and unknown codes also land here; "#EASTER" holds no weekday digit, so every box is
    // cleared.
    group = FormulaGroup::DayOfWeek;
    weekdays = WeekdaysOf(code);
}

FormulaForm::Built FormulaForm::BuildFormula() const
{
    switch (group) {
    case FormulaGroup::DayOfMonth:
        if (day < 1 || day > 31)
            return {{}, QStringLiteral("Invalid day of month entered ")};
        if (dayMonth < 0 || dayMonth > 12)
            return {{}, QStringLiteral("Invalid month entered ")};
        return {MakeFixedDate(day, dayMonth), {}};
    case FormulaGroup::Special:
        if (occurrence < 0 || occurrence > 5 || specialWeekday < 0 || specialWeekday > 7 ||
            specialMonth < 0 || specialMonth > 12)
            return {{}, QStringLiteral("Invalid value entered for Special category")};
        return {MakeNthWeekday(occurrence, specialWeekday, specialMonth), {}};
    case FormulaGroup::DayOfWeek:
        // At least one box must be ticked; allDays is not read here.
        for (bool on : weekdays)
            if (on)
                return {MakeWeekdays(weekdays), {}};
        return {{},
                QStringLiteral("You must select at least one day for this \n"
                               "reminder to occur on")};
    }
    return {};
}

} // namespace orv
