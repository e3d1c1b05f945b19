#pragma once
// What the formula editor's controls hold, apart from the widgets: which of the three groups
// is chosen and the values of its controls, set from a formula and turned back into one.
#include "recurring/formula.h"

#include <QString>

namespace orv {

enum class FormulaGroup { DayOfMonth, DayOfWeek, Special };

struct FormulaForm
{
    FormulaGroup group = FormulaGroup::DayOfMonth;
    // "Day of the Month": the day (as typed; 0 when the spinner's text is no number) and the
    // month list's index (0 = Each Month, 1..12; -1 = no choice).
    int day = 1;
    int dayMonth = 0;
    // "Day of the Week": the seven boxes (Sunday first) and "All Days".
    WeekdaySet weekdays = {false, true, true, true, true, true, false};
    bool allDays = false;
    // "Special": the indexes of the occurrence (0..5), weekday (0..7) and month (0..12)
    // lists; -1 = no choice.
    int occurrence = 0;
    int specialWeekday = 0;
    int specialMonth = 0;

    // Sets the controls from a formula: a readable "$" code chooses Special, a readable "@"
    // code Day of the Month; an unreadable "$" or "@" code changes nothing; any other formula
    // chooses Day of the Week with the boxes of the digits it holds. A list shows no choice
    // for a number it has no item for.
    void SetFromFormula(const QString& code);

    struct Built
    {
        QString formula; // empty when the input is refused
        QString message; // why it was refused
    };
    // The formula of the chosen group, or the message that refuses the input.
    Built BuildFormula() const;
};

} // namespace orv
