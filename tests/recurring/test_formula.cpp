// Formulas as the store writes them: reading, making, describing and evaluating them.
#include "recurring/evaluate.h"
#include "recurring/formula.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Text padded or cut to kEntryTextWidth, then the code padded or cut to kFormulaWidth, as the
// store holds them.
QString entry(const QString& text, const QString& code)
{
    return FixWidth(text, kEntryTextWidth) + FixWidth(code, kFormulaWidth);
}

} // namespace

TEST(RecurringFormula, FixWidthAndTrimBlanks)
{
    EXPECT_EQ(FixWidth("abc", 5), "abc  ");
    EXPECT_EQ(FixWidth("abcdef", 4), "abcd");
    // Longer input is cut, so the result always has exactly the width asked for.
    EXPECT_EQ(FixWidth(QString(130, u'x'), 120).size(), 120);
    // Only the blank counts: tabs and line breaks stay.
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("\ta \t"), "\ta \t");
    EXPECT_EQ(TrimBlanks("   "), "");
}

TEST(RecurringFormula, Ordinal)
{
    // 11 to 13 take "th" although they end in 1, 2 and 3; 21 to 23 go back to "st", "nd" and "rd".
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {10, "10th"},
        {11, "11th"}, {12, "12th"}, {13, "13th"}, {19, "19th"}, {20, "20th"},
        {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(Ordinal(n), text) << n;
}

TEST(RecurringFormula, MakeGivesTheStoredCodes)
{
    // Month first as two digits, then the day: 25 December makes "@1225"; month 0 stands for Each
    // Month.
    EXPECT_EQ(MakeFixedDate(25, 12), "@1225");
    EXPECT_EQ(MakeFixedDate(15, 0), "@0015");
    // "$", occurrence, blank, weekday, blank, month; a one-digit month gets a trailing blank so
    // the code stays 7 wide.
    EXPECT_EQ(MakeNthWeekday(2, 6, 5), "$2 6 5 ");
    EXPECT_EQ(MakeNthWeekday(3, 4, 11), "$3 4 11");
    EXPECT_EQ(MakeNthWeekday(5, 0, 10), "$5 0 10");
    // An occurrence out of range makes an empty code.
    EXPECT_EQ(MakeNthWeekday(100, 0, 1), "");
    // One digit per checked day, index plus one: Sunday and Saturday give 1 and 7.
    EXPECT_EQ(MakeWeekdays({true, false, false, false, false, false, true}), "%17");
    EXPECT_EQ(MakeWeekdays({false, true, false, false, false, true, false}), "%26");
    // No day checked leaves only the prefix.
    EXPECT_EQ(MakeWeekdays({}), "%");
}

TEST(RecurringFormula, EveryMadeCodeReadsBack)
{
    // Covers month 0 to 12, day 1 to 31, occurrence 0 to 5 and weekday 0 to 7, each code padded as
    // stored before it is read back.
    for (int month = 0; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            const auto f = ParseFixedDate(FixWidth(MakeFixedDate(day, month), kFormulaWidth));
            ASSERT_TRUE(f);
            EXPECT_EQ(f->day, day);
            EXPECT_EQ(f->month, month);
        }
        for (int o = 0; o <= 5; ++o)
            for (int d = 0; d <= 7; ++d) {
                const auto f = ParseNthWeekday(FixWidth(MakeNthWeekday(o, d, month), 10));
                ASSERT_TRUE(f);
                EXPECT_EQ(f->occurrence, o);
                EXPECT_EQ(f->weekday, d);
                EXPECT_EQ(f->month, month);
            }
    }
}

TEST(RecurringFormula, UnreadableNumbers)
{
    for (const char* code : {"@", "@12", "@1a25", "@12 x", "@ 1.5", "@12\t5"})
        EXPECT_FALSE(ParseFixedDate(code)) << code;
    for (const char* code : {"$", "$2 6", "$2 x 5", "$2 6 5x", "$--6 5"})
        EXPECT_FALSE(ParseNthWeekday(code)) << code;
    // Blanks around a number are trimmed, a sign is allowed.
    const auto f = ParseFixedDate("@ 1 5");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->month, 1);
    EXPECT_EQ(f->day, 5);
    EXPECT_TRUE(ParseNthWeekday("$+1-17 0"));
}

// Every kind of formula in one table: the days it fills in a month, whether the fill command
// offers it there, and how it reads.
TEST(RecurringFormula, DaysOfMonthBelongingAndDescription)
{
    struct Case
    {
        const char* code;
        int year;
        int month;
        std::vector<int> days;
        bool belongs;
        const char* description;
    };
    // Occurrence 0 to 4 is 1st to 5th and 5 is Last; weekday 0 is Sunday and 7 any day; month 0 is
    // Each Month. Every-month and weekday formulas belong even when no day lands, as "$4 1 0" in
    // July 1997 with four Mondays; a fixed month that differs, or an unreadable "@" or "$" code,
    // does not.
    const Case cases[] = {
        {"@1225", 1997, 12, {25}, true, "25th of December"},
        {"@1225", 1997, 6, {}, false, "25th of December"},
        {"@0015", 2003, 2, {15}, true, "15th of Each Month"},
        {"@0031", 1997, 6, {}, true, "31st of Each Month"}, // June has no 31st
        {"@0031", 1997, 7, {31}, true, "31st of Each Month"},
        {"@0229", 1999, 2, {}, true, "29th of February"},
        {"@0229", 2000, 2, {29}, true, "29th of February"},
        {"$2 6 5", 1997, 5, {17}, true, "3rd Sat of May"},
        {"$5 1 5", 1998, 5, {25}, true, "Last Mon of May"},
        {"$3 4 11", 1997, 11, {27}, true, "4th Thu of November"},
        {"$3 4 11", 1997, 10, {}, false, "4th Thu of November"},
        {"$0 7 0", 1997, 3, {1}, true, "1st Day Each Month"},
        {"$1 7 0", 1997, 3, {2}, true, "2nd Day Each Month"},
        {"$5 7 2", 1997, 2, {28}, true, "Last Day February"},
        {"$5 7 2", 2000, 2, {29}, true, "Last Day February"},
        {"$4 1 0", 1997, 6, {30}, true, "5th Mon of Each Month"},  // five Mondays
        {"$4 1 0", 1997, 7, {}, true, "5th Mon of Each Month"},    // four Mondays
        {"$5 0 0", 1997, 8, {31}, true, "Last Sun of Each Month"}, // ends on a Sunday
        {"$5 0 0", 1997, 9, {28}, true, "Last Sun of Each Month"},
        {"%17", 1997, 6, {1, 7, 8, 14, 15, 21, 22, 28, 29}, true, "Sun,Sat"},
        {"%26", 1997, 6, {2, 6, 9, 13, 16, 20, 23, 27, 30}, true, "Mon,Fri"},
        {"%2", 1997, 2, {3, 10, 17, 24}, true, "Mon"},
        {"%", 1997, 2, {}, true, ""},
        {"#EASTER", 2018, 4, {1}, true, ""},
        {"#EASTER", 2018, 3, {}, false, ""},
        {"#easter   ", 2018, 4, {1}, true, ""}, // trimmed and upper-cased
        {"#GOODFRIDAY", 2018, 3, {30}, true, ""},
        {"#PALMSUNDAY", 2018, 3, {25}, true, ""},
        {"#PALMSUNDAY", 2018, 4, {}, false, ""},
        {"#HANUKKAH", 2018, 12, {}, true, ""}, // offered, places nothing
        {"X0101", 1997, 1, {}, true, ""},
        {"@ab25", 1997, 1, {}, false, ""},
        {"$2 x 5", 1997, 5, {}, false, ""},
        {"@1325", 1997, 1, {}, false, ""}, // no 13th month to name
        {"$0 9 0", 1997, 1, {}, true, ""}, // no 10th weekday to name or find
    };
    for (const Case& c : cases) {
        // The code is appended unpadded, so these cases also show that shorter formulas read the
        // same.
        const QString line = FixWidth("Event", kEntryTextWidth) + QString::fromLatin1(c.code);
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.year) + "-" +
                     std::to_string(c.month));
        EXPECT_EQ(EntryDaysInMonth(line, c.year, c.month),
                  QList<int>(c.days.begin(), c.days.end()));
        EXPECT_EQ(EntryBelongsToMonth(line, c.year, c.month), c.belongs);
        // The description is built from FormulaOf, the formula part cut from the line.
        EXPECT_EQ(DescribeFormula(FormulaOf(line)), c.description);
    }
}

TEST(RecurringFormula, LinesWithoutFormula)
{
    // An empty line, a short line and 120 blanks all have no formula: they belong to every month,
    // place no day and display as stored.
    for (const QString& line : {QString(), QString("Call Mum"), QString(120, u' ')}) {
        EXPECT_EQ(KindOfEntry(line), FormulaKind::None);
        EXPECT_TRUE(EntryBelongsToMonth(line, 1997, 1));
        EXPECT_TRUE(EntryDaysInMonth(line, 1997, 1).isEmpty());
        EXPECT_EQ(EntryDisplayText(line), line);
    }
}

TEST(RecurringFormula, KeywordsAreReadElevenWideOthersTen)
{
    // A keyword is read 11 wide from column 120, so "#GOODFRIDAY" fits whole; other formulas are
    // read 10 wide, so the X past them is dropped.
    const QString keyword = FixWidth("Good Friday", 120) + "#GOODFRIDAY";
    EXPECT_EQ(FormulaOf(keyword), "#GOODFRIDAY");
    const QString fixed = FixWidth("Party", 120) + "@0704     X";
    EXPECT_EQ(FormulaOf(fixed), "@0704     ");
    // A weekday digit past column 130 is not part of the formula.
    EXPECT_EQ(EntryDaysInMonth(FixWidth("Gym", 120) + "%         1", 1997, 6), QList<int>());
}

TEST(RecurringFormula, DisplayAndFillTexts)
{
    const QString christmas = entry("Christmas Day", "@1225");
    EXPECT_EQ(EntryDisplayText(christmas), "Christmas Day (25th of December)");
    EXPECT_EQ(EntryFillText(christmas), "Christmas Day");
    // Leading blanks of the text are trimmed in the display text.
    EXPECT_EQ(EntryDisplayText(entry("  Armed Forces Day", "$2 6 5")),
              "Armed Forces Day (3rd Sat of May)");
    EXPECT_EQ(EntryDisplayText(entry("Weekend", "%17")), "Weekend (Sun,Sat)");
    // An unreadable formula describes as empty, leaving empty brackets.
    EXPECT_EQ(EntryDisplayText(entry("Broken", "@1x25")), "Broken ()");
    // Keyword and weekday lines keep their blanks: the list and the cells get all 120 columns.
    const QString easter = FixWidth("Easter", 120) + "#EASTER";
    EXPECT_EQ(EntryDisplayText(easter), FixWidth("Easter", 120));
    EXPECT_EQ(EntryFillText(easter), FixWidth("Easter", 120));
    EXPECT_EQ(EntryFillText(entry("Gym", "%2")), FixWidth("Gym", 120));
}

TEST(RecurringFormula, EntryLineKeepsOneLine)
{
    // CR and LF each become a blank, so "Two\r\nlines" stays on one line as "Two  lines", and the
    // line is still 130 wide.
    const QString line = MakeEntryLine("Two\r\nlines", "@0101");
    EXPECT_EQ(line.size(), 130);
    EXPECT_TRUE(line.startsWith("Two  lines "));
    EXPECT_EQ(FormulaOf(line), "@0101     ");
}

TEST(RecurringFill, OfferAndPlacementsKeepTheOrderOfTheList)
{
    const QStringList store = {
        entry("Christmas Day", "@1225"),     entry("Pay rent", "@0001"),       entry("Gym", "%26"),
        FixWidth("Easter", 120) + "#EASTER", entry("Thanksgiving", "$3 4 11"), "Loose note",
    };
    // June 1997 leaves out Christmas (December), Easter (30 March that year) and Thanksgiving
    // (November); the every-month, weekday and formula-less lines stay, in store order. March adds
    // Easter.
    EXPECT_TRUE(FillOffer(store, 1997, 6) == QStringList({store[1], store[2], store[5]}));
    EXPECT_TRUE(FillOffer(store, 1997, 3) == QStringList({store[1], store[2], store[3], store[5]}));

    // Placements follow the order of the lines given: Gym's Mondays 3, 10, 17, 24 and Fridays 7,
    // 14, 21, 28 in day order, then Pay rent on the 1st, then Thanksgiving on the 4th Thursday, 27
    // November.
    const QList<DayText> placed = FillDayTexts({store[2], store[1], store[4]}, 1997, 11);
    // Weekday lines place their full 120-column text; the others place it trimmed.
    const QString gym = FixWidth("Gym", 120);
    const QList<DayText> expected = {
        {3, gym},  {7, gym},  {10, gym}, {14, gym},       {17, gym},
        {21, gym}, {24, gym}, {28, gym}, {1, "Pay rent"}, {27, "Thanksgiving"},
    };
    EXPECT_EQ(placed, expected);
}
