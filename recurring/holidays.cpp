/*
 * Builds the predefined holiday lines from a table of names and codes, in the store's shape: the
 * name padded to the entry text width, followed by its formula. The list is made on the first call
 * and kept in a function-local static, so every caller shares the same QStringList for the life of
 * the program.
 */
#include "recurring/holidays.h"

#include "recurring/formula.h"

namespace orv {

const QStringList& BuiltInHolidays()
{
    static const QStringList lines = [] {
        struct Holiday
        {
            const char* name;
            const char* code;
        };
        // The table is in name order, and the result keeps that order.
        static const Holiday holidays[] = {
            {"April Fools's Day", "@0401"},
            {"Armed Forces Day", "$2 6 5"},
            {"Christmas Day", "@1225"},
            {"Daylight Savings time begins", "$0 0 4"},
            {"Daylight Savings Time ends", "$5 0 10"},
            {"Easter", "#EASTER"},
            {"Father's Day", "$2 0 6"},
            {"Flag Day", "@0614"},
            {"Good Friday", "#GOODFRIDAY"},
            {"Groundhog Day", "@0202"},
            {"Halloween", "@1031"},
            {"Independence Day", "@0704"},
            {"Labor Day", "$0 1 9"},
            {"Lincoln's Birthday", "@0212"},
            {"Martin Luther King Day", "$2 1 1"},
            {"Memorial Day", "$5 1 5"},
            {"Mother's Day", "$1 0 5"},
            {"New Year's Day", "@0101"},
            {"Palm Sunday", "#PALMSUNDAY"},
            {"President's Day", "$2 1 2"},
            {"St. Patrick's Day", "@0317"},
            {"Thanksgiving Day", "$3 4 11"},
            {"United Nations Day", "@1024"},
            {"Valentine's Day", "@0214"},
            {"Veterans Day", "@1111"},
            {"Washington's Birthday", "@0222"},
        };
        QStringList result;
        for (const Holiday& h : holidays) {
            const QString code = QString::fromLatin1(h.code);
            const QString name = FixWidth(QString::fromLatin1(h.name), kEntryTextWidth);
            // Keyword codes are appended unpadded, since padding to ten would cut "#GOODFRIDAY".
            // Other codes are padded, so "$2 6 5" becomes "$2 6 5    " and its month still reads
            // from columns 6-7.
            result << (code.startsWith(u'#') ? name + code : name + FixWidth(code, kFormulaWidth));
        }
        return result;
    }();
    return lines;
}

} // namespace orv
