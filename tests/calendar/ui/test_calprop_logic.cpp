/*
 * Checks the pure helpers behind the calendar properties dialog, one table of cases per helper.
 * They cover the mapping between the layout list and layouts, margin list positions and steps,
 * date steps that clamp to a month's last day, example zoom limits, memo line splitting,
 * style-sheet extensions, and reading back short times. Most tests are tables of inputs and
 * expected outputs, so a new case can be added as one more row.
 */
#include "calendar/caldraw.h"
#include "calendar/ui/calprop_logic.h"
#include "calendar/ui/timepicker.h"

#include <gtest/gtest.h>

using namespace orv;

// The layout list is indexed by a list position plus an orientation (0 portrait, 1 landscape), so
// one list entry can stand for two layouts.
TEST(CalPropLogic, LayoutListMapsToLayoutsAndBack)
{
    struct Case
    {
        int index, orientation;
        TCalendarLayout layout;
    };
    const Case cases[] = {
        {0, 0, loFullCalendar}, {0, 1, LOFullCalendarLS}, {4, 1, lopMC6MonthLS},
        {8, 0, loMC60Month},    {8, 1, loMC60MonthLS},    {9, 0, loWeek},
        {10, 1, lo2Week},       {11, 0, loDay10},         {12, 1, loDay15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutFromList(c.index, c.orientation), c.layout)
            << c.index << "/" << c.orientation;

    // Every layout has exactly one list position; planners read back as portrait.
    for (int l = 0; l < kLayoutCount; ++l) {
        int index = -1;
        int orientation = -1;
        ListFromLayout(TCalendarLayout(l), index, orientation);
        EXPECT_EQ(LayoutFromList(index, orientation), TCalendarLayout(l));
        if (l >= 18) {
            EXPECT_EQ(orientation, 0);
        }
    }
    EXPECT_EQ(LayoutListEntries().size(), kLayoutListCount);
    // The list texts end in a trailing space, and the expected strings keep it.
    EXPECT_EQ(LayoutListEntries()[0], QStringLiteral("1 Month Calendar "));
    EXPECT_EQ(LayoutListEntries()[12], QStringLiteral("Day Planner (15 hours) "));
}

TEST(CalPropLogic, MarginEntriesAndSteps)
{
    struct Case
    {
        float inches;
        bool emptyEntry;
        int index;
    };
    // Values round down to the step at or below them, so 0.6 gives index 1 (½ inch) and 1.3 gives
    // index 4 (1¼ inch). Values below ½ give index 0, and values above 1½ stay at index 5. Zero
    // maps to the trailing empty entry (6) only when that entry exists; otherwise it maps to 0.
    const Case cases[] = {
        {0.0f, true, 6}, {0.0f, false, 0}, {0.25f, true, 0}, {0.49f, true, 0},
        {0.5f, true, 1}, {0.6f, true, 1},  {0.75f, true, 2}, {1.0f, true, 3},
        {1.3f, true, 4}, {1.5f, true, 5},  {4.0f, true, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarginIndexFromValue(c.inches, c.emptyEntry), c.index) << c.inches;

    // Positions 6 and 7 and a negative index all give 0, so the empty entry and anything past the
    // list mean no margin.
    const float steps[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 0.0f, 0.0f};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(MarginFromIndex(i), steps[i]) << i;
    EXPECT_EQ(MarginFromIndex(-1), 0.0f);

    // The second flag adds the empty entry at the end. The first flag switches the texts to whole
    // millimetres, for example ¼ inch = 6.35 mm shown as 6 mm.
    EXPECT_EQ(MarginEntries(false, true),
              QStringList({QStringLiteral("¼ Inch"), QStringLiteral("½ Inch"),
                           QStringLiteral("¾ Inch"), QStringLiteral("1 Inch"),
                           QStringLiteral("1¼ Inch"), QStringLiteral("1½ Inch"), QString()}));
    EXPECT_EQ(
        MarginEntries(true, false),
        QStringList({QStringLiteral("6 mm"), QStringLiteral("13 mm"), QStringLiteral("19 mm"),
                     QStringLiteral("25 mm"), QStringLiteral("32 mm"), QStringLiteral("38 mm")}));
}

TEST(CalPropLogic, DateSteps)
{
    struct Case
    {
        QDate from;
        int years, months;
        QDate to;
    };
    // A day that does not exist in the target month is clamped to that month's last day. For
    // example, 31 January plus a month gives 29 February 2024.
    const Case cases[] = {
        {QDate(2024, 2, 29), -1, 0, QDate(2023, 2, 28)},
        {QDate(2024, 2, 29), 1, 0, QDate(2025, 2, 28)},
        {QDate(2024, 2, 29), 4, 0, QDate(2028, 2, 28)}, // the 28th first, also into a leap year
        {QDate(2023, 3, 1), 1, 0, QDate(2024, 3, 1)},
        {QDate(2024, 1, 31), 0, 1, QDate(2024, 2, 29)},
        {QDate(2024, 3, 31), 0, -1, QDate(2024, 2, 29)},
        {QDate(2024, 12, 15), 0, 1, QDate(2025, 1, 15)},
    };
    for (const Case& c : cases) {
        // A case with a non-zero years field is a year step; otherwise it is a month step.
        const QDate got = c.years ? StepYear(c.from, c.years) : StepMonth(c.from, c.months);
        EXPECT_EQ(got, c.to) << c.from.toString(Qt::ISODate).toStdString();
    }
}

TEST(CalPropLogic, DatePartsTakeTheLastDayOfAShorterMonth)
{
    struct Case
    {
        QDate from;
        int month, year, day;
        QDate to;
    };
    // A month or year below 1, or a month above 12, leaves that part of the old date unchanged. A
    // day of 0 keeps the old day, and any day is clamped to the length of the new month.
    const Case cases[] = {
        {QDate(2026, 1, 31), 4, 2026, 0, QDate(2026, 4, 30)},  // no day: the 31st cannot stay
        {QDate(2026, 1, 31), 4, 2026, 31, QDate(2026, 4, 30)}, // a stored 31st in a 30-day month
        {QDate(2026, 3, 31), 2, 2024, 31, QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), 0, 2025, 0, QDate(2025, 2, 28)},  // month below 1 kept
        {QDate(2026, 5, 10), 7, 0, 3, QDate(2026, 7, 3)},      // year below 1 kept
        {QDate(2026, 5, 10), 13, 2020, 0, QDate(2020, 5, 10)}, // month out of range kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyDateParts(c.from, c.month, c.year, c.day), c.to)
            << c.month << "/" << c.year << "/" << c.day;
}

TEST(CalPropLogic, ExampleZoomStaysBetweenTwentyAndHundredPercent)
{
    // Twenty steps in from 50 % must end exactly at 100 %. A step that would pass the limit, such
    // as in from 95 %, stops at 1.0.
    float z = 0.5f;
    for (int i = 0; i < 20; ++i)
        z = ExampleZoomIn(z);
    EXPECT_EQ(ExampleZoomPercent(z), 100);
    EXPECT_FLOAT_EQ(z, 1.0f);
    EXPECT_FLOAT_EQ(ExampleZoomIn(0.95f), 1.0f);
    for (int i = 0; i < 20; ++i)
        z = ExampleZoomOut(z);
    EXPECT_EQ(ExampleZoomPercent(z), 20);
    EXPECT_FLOAT_EQ(z, 0.2f);
    // A zoom a hair above 20 % (as float arithmetic leaves it) does not step to 10 %.
    EXPECT_FLOAT_EQ(ExampleZoomOut(0.2000001f), 0.2000001f);
    EXPECT_FLOAT_EQ(ExampleZoomOut(0.25f), 0.2f);
}

TEST(CalPropLogic, MemoLinesAndStyleSheetNames)
{
    // A trailing newline adds no empty last line, "\r\n" counts as one break, and an empty line
    // between two others is kept.
    EXPECT_EQ(MemoLines(QStringLiteral("a\nb\n")), QStringList({"a", "b"}));
    EXPECT_EQ(MemoLines(QStringLiteral("a\r\n\nc")), QStringList({"a", "", "c"}));
    EXPECT_TRUE(MemoLines(QString()).isEmpty());

    struct Case
    {
        const char* name;
        bool accepted;
    };
    // The match ignores case and applies only to the very end of the whole string. A ".qvs" on a
    // directory, before another suffix, or followed by a space is rejected.
    const Case cases[] = {
        {"/tmp/MyStyle.QVS", true}, {"style.qvs", true},        {"Style.QvS", true},
        {"style.qvf", false},       {"style", false},           {"style.qvs.bak", false},
        {"dir.qvs/style", false},   {"/tmp/style.qvs ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasStyleSheetExtension(QString::fromLatin1(c.name)), c.accepted) << c.name;
}

TEST(CalPropLogic, ShortTimeReadsBackAndRejectsJunk)
{
    // Each value must survive being formatted and parsed again unchanged, including midnight and
    // 23:59.
    for (TDateTime t : {0.0, 8.0 / 24.0, EncodeHourMinute(13, 30), EncodeHourMinute(23, 59)}) {
        TDateTime back = -1;
        ASSERT_TRUE(ParseShortTime(FormatShortTime(t), back)) << FormatShortTime(t).toStdString();
        EXPECT_DOUBLE_EQ(back, t);
    }
    // The dialog shows the time as the planner rows do.
    EXPECT_EQ(FormatShortTime(8.0 / 24.0), FormatPlannerTime(8.0 / 24.0));
    TDateTime t = 0.25;
    // Failed parses must leave t at its earlier 0.25. "13:30 PM" fails because the hour is over 12
    // while an am/pm suffix is given.
    EXPECT_FALSE(ParseShortTime(QString(), t));
    EXPECT_FALSE(ParseShortTime(QStringLiteral("soon"), t));
    EXPECT_FALSE(ParseShortTime(QStringLiteral("13:30 PM"), t));
    EXPECT_FALSE(ParseShortTime(QStringLiteral("8:75"), t));
    EXPECT_DOUBLE_EQ(t, 0.25);
    ASSERT_TRUE(ParseShortTime(QStringLiteral("1:30 pm"), t));
    EXPECT_DOUBLE_EQ(t, EncodeHourMinute(13, 30));
    // 12 AM is hour 0, so "12:05 AM" reads as five past midnight.
    ASSERT_TRUE(ParseShortTime(QStringLiteral("12:05 AM"), t));
    EXPECT_DOUBLE_EQ(t, EncodeHourMinute(0, 5));
    ASSERT_TRUE(ParseShortTime(QStringLiteral("17:45"), t));
    EXPECT_DOUBLE_EQ(t, EncodeHourMinute(17, 45));
}
