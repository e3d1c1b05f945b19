// Easter and the holidays of the picker, checked against dates worked out independently.
#include "recurring/evaluate.h"
#include "recurring/formula.h"
#include "recurring/holidays.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Gauss's Easter rule for the Gregorian calendar, with its two exceptions (26 April becomes
// 19 April; 25 April becomes 18 April in the years that need it).
QDate gaussEaster(int year)
{
    const int a = year % 19;
    const int b = year % 4;
    const int c = year % 7;
    const int k = year / 100;
    const int p = (13 + 8 * k) / 25;
    const int q = k / 4;
    const int M = (15 - p + k - q) % 30;
    const int N = (4 + k - q) % 7;
    const int d = (19 * a + M) % 30;
    const int e = (2 * b + 4 * c + 6 * d + N) % 7;
    // For 2019: a=5, b=3, c=3, k=20, p=6, q=5, M=24, N=5, d=29, e=1, so day is 52; for 1997 d=2,
    // e=6 gives day 30, that is 30 March.
    int day = 22 + d + e; // in March, running on into April
    if (d == 29 && e == 6)
        day = 50; // 19 April
    else if (d == 28 && e == 6 && (11 * M + 11) % 30 < 19)
        day = 49; // 18 April
    // Days past 31 run into April: 52 - 31 gives 21 April 2019.
    return day <= 31 ? QDate(year, 3, day) : QDate(year, 4, day - 31);
}

// qtWeekday uses Qt's numbering, Monday 1 to Sunday 7; steps to the month's first such day, then
// adds whole weeks for the nth; nothing keeps the result inside the month, so callers pass n of at
// most 4.
QDate nthWeekday(int year, int month, int qtWeekday, int n)
{
    QDate d(year, month, 1);
    while (d.dayOfWeek() != qtWeekday)
        d = d.addDays(1);
    return d.addDays(7 * (n - 1));
}

// Steps back from the month's last day to the latest day with the wanted weekday.
QDate lastWeekday(int year, int month, int qtWeekday)
{
    QDate d(year, month, QDate(year, month, 1).daysInMonth());
    while (d.dayOfWeek() != qtWeekday)
        d = d.addDays(-1);
    return d;
}

} // namespace

TEST(RecurringFeasts, EasterAgreesWithGaussFrom1900To2099AndBeyond)
{
    // ASSERT stops at the first year that differs, so a broken rule reports one year instead of
    // two hundred.
    for (int year = 1900; year <= 2099; ++year)
        ASSERT_EQ(EasterSunday(year), gaussEaster(year)) << year;
    // Outside the years of the short rule the full rule takes over.
    for (int year : {1583, 1700, 1800, 1818, 1899, 2100, 2200, 2285, 2400, 3000, 4099})
        EXPECT_EQ(EasterSunday(year), gaussEaster(year)) << year;
    EXPECT_EQ(EasterSunday(1997), QDate(1997, 3, 30));
    EXPECT_EQ(EasterSunday(2000), QDate(2000, 4, 23));
    EXPECT_EQ(EasterSunday(2019), QDate(2019, 4, 21));
}

TEST(RecurringFeasts, FeastsInTheirMonths)
{
    struct Case
    {
        int year, month, easter, goodFriday, palmSunday;
    };
    // A zero means the feast is not in that month: in 2018 Easter is 1 April, so Good Friday (30)
    // and Palm Sunday (25) fall in March and April holds only Easter.
    const Case cases[] = {
        {2018, 3, 0, 30, 25}, {2018, 4, 1, 0, 0},    {2000, 4, 23, 21, 16},
        {2000, 3, 0, 0, 0},   {1997, 3, 30, 28, 23}, {2019, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        EXPECT_EQ(EasterDayInMonth(c.year, c.month), c.easter);
        EXPECT_EQ(GoodFridayDayInMonth(c.year, c.month), c.goodFriday);
        EXPECT_EQ(PalmSundayDayInMonth(c.year, c.month), c.palmSunday);
    }
}

TEST(RecurringHolidays, LinesAsStored)
{
    // Each line is the 120-column text followed by its formula: "#EASTER" adds 7 characters (127),
    // other keywords 11 (131), and any other formula is padded to 10 (130).
    const QStringList& lines = BuiltInHolidays();
    ASSERT_EQ(lines.size(), 26);
    for (const QString& line : lines) {
        const QString formula = line.mid(120);
        if (formula == "#EASTER")
            EXPECT_EQ(line.size(), 127);
        else if (formula.startsWith('#'))
            EXPECT_EQ(line.size(), 131) << line.toStdString();
        else
            EXPECT_EQ(line.size(), 130) << line.toStdString();
    }
    EXPECT_EQ(lines[1], FixWidth("Armed Forces Day", 120) + "$2 6 5    ");
    EXPECT_EQ(lines[8], FixWidth("Good Friday", 120) + "#GOODFRIDAY");
    // Sorted without regard to case, as the picker shows them.
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_LT(lines[i - 1].compare(lines[i], Qt::CaseInsensitive), 0) << i;
}

// Each holiday, filled into every month of 1997 to 2030, lands on its date and nowhere else.
TEST(RecurringHolidays, LandWhereTheyShould)
{
    using Rule = std::function<QDate(int year)>;
    // Rules worked out apart from the store, keyed by trimmed holiday text; Good Friday and Palm
    // Sunday count back 2 and 7 days from gaussEaster.
    const std::map<QString, Rule> rules = {
        {"April Fools's Day", [](int y) { return QDate(y, 4, 1); }},
        {"Armed Forces Day", [](int y) { return nthWeekday(y, 5, Qt::Saturday, 3); }},
        {"Christmas Day", [](int y) { return QDate(y, 12, 25); }},
        {"Daylight Savings time begins", [](int y) { return nthWeekday(y, 4, Qt::Sunday, 1); }},
        {"Daylight Savings Time ends", [](int y) { return lastWeekday(y, 10, Qt::Sunday); }},
        {"Easter", [](int y) { return gaussEaster(y); }},
        {"Father's Day", [](int y) { return nthWeekday(y, 6, Qt::Sunday, 3); }},
        {"Flag Day", [](int y) { return QDate(y, 6, 14); }},
        {"Good Friday", [](int y) { return gaussEaster(y).addDays(-2); }},
        {"Groundhog Day", [](int y) { return QDate(y, 2, 2); }},
        {"Halloween", [](int y) { return QDate(y, 10, 31); }},
        {"Independence Day", [](int y) { return QDate(y, 7, 4); }},
        {"Labor Day", [](int y) { return nthWeekday(y, 9, Qt::Monday, 1); }},
        {"Lincoln's Birthday", [](int y) { return QDate(y, 2, 12); }},
        {"Martin Luther King Day", [](int y) { return nthWeekday(y, 1, Qt::Monday, 3); }},
        {"Memorial Day", [](int y) { return lastWeekday(y, 5, Qt::Monday); }},
        {"Mother's Day", [](int y) { return nthWeekday(y, 5, Qt::Sunday, 2); }},
        {"New Year's Day", [](int y) { return QDate(y, 1, 1); }},
        {"Palm Sunday", [](int y) { return gaussEaster(y).addDays(-7); }},
        {"President's Day", [](int y) { return nthWeekday(y, 2, Qt::Monday, 3); }},
        {"St. Patrick's Day", [](int y) { return QDate(y, 3, 17); }},
        {"Thanksgiving Day", [](int y) { return nthWeekday(y, 11, Qt::Thursday, 4); }},
        {"United Nations Day", [](int y) { return QDate(y, 10, 24); }},
        {"Valentine's Day", [](int y) { return QDate(y, 2, 14); }},
        {"Veterans Day", [](int y) { return QDate(y, 11, 11); }},
        {"Washington's Birthday", [](int y) { return QDate(y, 2, 22); }},
    };
    // Together with the lookup below, every built-in line must have a rule and no rule may go
    // unused.
    ASSERT_EQ(rules.size(), BuiltInHolidays().size());
    for (const QString& line : BuiltInHolidays()) {
        // The name is the 120-column text part with its blanks trimmed.
        const QString name = TrimBlanks(line.left(120));
        ASSERT_TRUE(rules.count(name)) << name.toStdString();
        for (int year = 1997; year <= 2030; ++year) {
            const QDate expected = rules.at(name)(year);
            for (int month = 1; month <= 12; ++month) {
                // Fills from a one-line store, so the result holds only this holiday's placements.
                const QList<DayText> placed = FillDayTexts({line}, year, month);
                if (month == expected.month()) {
                    EXPECT_TRUE(EntryBelongsToMonth(line, year, month));
                    // Exactly one placement in the holiday's own month, on its day, carrying the
                    // line's fill text.
                    EXPECT_EQ(placed, QList<DayText>({{expected.day(), EntryFillText(line)}}))
                        << name.toStdString() << " " << year;
                } else {
                    EXPECT_TRUE(placed.isEmpty())
                        << name.toStdString() << " " << year << "-" << month;
                    EXPECT_FALSE(EntryBelongsToMonth(line, year, month));
                }
            }
        }
    }
}
