/*
 * Checks how a calendar page's style is reset, copied and compared. ResetToDefaults puts the style
 * settings back to fixed values and the day to the given date. It leaves cell notes, the number
 * position and the calendar rectangle alone. AssignStyleFrom and SameStyleAs work as a pair: after
 * an assignment the two pages compare equal. The comparison ignores font size but treats names
 * case-sensitively, and the language tables are looked up by enum or by name.
 */
#include "calendar/calpanel32.h"
#include "calendar/names.h"
#include "calendar/styles.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(Styles, ResetToDefaultsGivesTheNewCalendarStyle)
{
    TCalendarPanel32 page;
    page.SetCalendarLayout(loMC60Month);
    page.SetPaperA4(true);
    page.SetUserTitle(QStringLiteral("Mine"));
    page.SetStartOfWeek(2);
    page.SetLeftMarginInch(1.0f);
    page.SetMonthName(1, QStringLiteral("Janvier"));
    page.SetCalendarLineLayout(llCellsOnly);
    page.SetNumberPosition(cnpCenter);
    page.SetCellRtf(3, "{\\rtf1 note}");

    // Everything set above is something the reset might touch, so each expectation below shows
    // whether it is part of the style (reset) or page content (kept).
    page.ResetToDefaults(QDate(2026, 12, 12));

    EXPECT_EQ(page.CalendarLayout(), loFCMinisInTitleLS);
    EXPECT_EQ(page.CalendarOrientation(), coLandscape);
    EXPECT_FALSE(page.PaperA4());
    EXPECT_TRUE(page.UserTitle().isEmpty());
    EXPECT_EQ(page.StartOfWeek(), 1);
    // Day, month and year all come from the QDate passed in, so a new calendar opens on the given
    // date rather than one fixed in the defaults.
    EXPECT_EQ(page.MainCalDay(), 12);
    EXPECT_EQ(page.MainCalMonth(), 12);
    EXPECT_EQ(page.MainCalYear(), 2026);
    EXPECT_EQ(page.LeftMarginInch(), 0.5f);
    EXPECT_EQ(page.MonthName(1), QStringLiteral("January"));
    EXPECT_EQ(page.CalendarLineLayout(), llFull);
    EXPECT_EQ(page.CalendarBorder(), cbAll);
    EXPECT_EQ(page.MiniCalendarLineLayout(), mllBoxed);
    EXPECT_EQ(page.MiniHeadersBorder(), cbTopBottom);
    EXPECT_EQ(page.MiniCellBorder(), cbNone);
    EXPECT_EQ(page.MiniHeadersFont().Color(), clBlack);
    EXPECT_EQ(page.MiniTitleFont().Size(), 10);
    EXPECT_EQ(page.MiniHeadersFont().Size(), 8);
    // Planner times are fractions of a day: 8.0 / 24.0 is about 0.333, which is 08:00.
    EXPECT_EQ(page.PlannerStartTime(), 8.0 / 24.0);
    // What a style does not hold stays.
    EXPECT_EQ(page.NumberPosition(), cnpCenter);
    EXPECT_FALSE(page.CellStorage(3).IsEmpty());
    // The drawing rectangle is not style either, so it keeps the value the page was built with.
    EXPECT_EQ(page.CalendarRect, LTRB(50, 50, 1006, 766));
}

TEST(Styles, AssignThenCompare)
{
    TCalendarPanel32 a;
    TCalendarPanel32 b;
    a.ResetToDefaults(QDate(1998, 1, 5));
    b.ResetToDefaults(QDate(1998, 1, 5));
    // Two pages reset from the same date start out alike, which is the baseline the later
    // inequality is measured from.
    EXPECT_TRUE(a.SameStyleAs(b));

    a.SetCalendarLayout(loWeek);
    a.SetDayName(6, QStringLiteral("Freitag "));
    a.TitleFont().SetName(QStringLiteral("Arial"));
    a.SetTopMarginInch(0.75f);
    a.SetPlannerStartTime(7.5 / 24.0);
    a.SetMiniCalendarLineLayout(mllMinimal);
    a.SetUserTitle(QStringLiteral("Team"));
    // Each setting changed on a differs from the default, so any one of them left out of the
    // comparison would not make this fail by itself; together they cover layout, names, fonts,
    // margins, planner time and mini lines.
    EXPECT_FALSE(b.SameStyleAs(a));
    // The user title was also changed on a, and the pages still compare equal afterwards, so the
    // title is either copied or not part of the comparison.
    b.AssignStyleFrom(a);
    EXPECT_TRUE(b.SameStyleAs(a));
    EXPECT_EQ(b.DayName(6), QStringLiteral("Freitag "));
    // Only the layout was set on a, yet b now reports portrait, planner and no mini border, so
    // these values travel with the assigned layout.
    EXPECT_EQ(b.CalendarOrientation(), coPortrait);
    EXPECT_TRUE(b.IsPlanner);
    EXPECT_EQ(b.MiniCalBorder(), cbNone);

    // Only a font size differs: still the same style.
    b.TitleFont().SetSize(40);
    // Title font went from its default to 40 points on b only, and SameFont ignores size, so the
    // pages still match.
    EXPECT_TRUE(b.SameStyleAs(a));
    // Names are compared case-sensitively.
    b.SetMonthName(3, b.MonthName(3).toUpper());
    EXPECT_FALSE(b.SameStyleAs(a));
}

TEST(Styles, AssignCopiesNeitherCellsNorIndividualBorders)
{
    TCalendarPanel32 a;
    TCalendarPanel32 b;
    a.SetNumberPosition(cnpCenter);
    a.SetCellBorder(cbTop);
    a.SetCellRtf(1, "{\\rtf1 a}");
    b.AssignStyleFrom(a);
    // a changed the number position, the border of its own cells and one cell's text; b keeps its
    // own values for all three, matching the reset test where these also survived.
    EXPECT_EQ(b.NumberPosition(), cnpUpperRight);
    EXPECT_EQ(b.CellBorder(), cbAll);
    EXPECT_FALSE(b.HasAnyCellText());
}

TEST(Styles, SameFontIgnoresSize)
{
    TFont a(QStringLiteral("Arial"), 10, fsBold, clRed);
    TFont b(QStringLiteral("Arial"), 30, fsBold, clRed);
    // Same name, style and colour with sizes 10 and 30 count as one font; adding italic to the
    // style breaks the match.
    EXPECT_TRUE(SameFont(a, b));
    b.SetStyle(fsBold | fsItalic);
    EXPECT_FALSE(SameFont(a, b));
}

TEST(Names, LanguageTables)
{
    // Tables are 0-based: days[5] is the sixth day, the same name that DayName(6) takes on a page.
    EXPECT_EQ(LanguageNames(Language::German).days[5], QStringLiteral("Freitag "));
    EXPECT_EQ(LanguageNames(Language::French).months[7], QStringLiteral("Août"));
    EXPECT_EQ(LanguageNames(Language::Italian).days[1], QStringLiteral("Lunedì"));
    EXPECT_EQ(LanguageNames(Language::Spanish).days[6], QStringLiteral("Sábado"));
    EXPECT_EQ(LanguageNames(Language::English).months[11], QStringLiteral("December"));
    EXPECT_EQ(LanguageFromName(QStringLiteral("German")), Language::German);
    // An unknown name gives an empty optional rather than a fallback language.
    EXPECT_FALSE(LanguageFromName(QStringLiteral("klingon")).has_value());
}
