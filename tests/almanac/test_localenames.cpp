#include "almanac/localenames.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

QString q(const char16_t* s)
{
    return QString::fromUtf16(s);
}

} // namespace

// Stand-alone names and the March 2027 title of a few languages, as the Unicode CLDR (release
// 42) writes them. Polish and Russian month names differ between the stand-alone form a
// calendar heads its page with and the form inside a date ("stycznia", "января").
TEST(LocaleNames, StandAloneNamesAndTitles)
{
    struct Case
    {
        const char* locale;
        const char16_t* january;
        const char16_t* march;
        const char16_t* sunday;
        const char16_t* monday;
        const char16_t* shortMonday;
        const char16_t* title; // March 2027
    };
    const Case cases[] = {
        {"pl_PL", u"styczeń", u"marzec", u"niedziela", u"poniedziałek", u"pon.", u"marzec 2027"},
        {"de_DE", u"Januar", u"März", u"Sonntag", u"Montag", u"Mo", u"März 2027"},
        {"ru_RU", u"январь", u"март", u"воскресенье", u"понедельник", u"пн", u"март 2027\u202Fг."},
        {"ja_JP", u"1月", u"3月", u"日曜日", u"月曜日", u"月", u"2027年3月"},
        {"ar_EG", u"يناير", u"مارس", u"الأحد", u"الاثنين", u"الاثنين", u"مارس ٢٠٢٧"},
        {"he_IL", u"ינואר", u"מרץ", u"יום ראשון", u"יום שני", u"יום ב׳", u"מרץ 2027"},
        {"fr_FR", u"janvier", u"mars", u"dimanche", u"lundi", u"lun.", u"mars 2027"},
        // The year stays Gregorian where the locale counts years in another era (Buddhist).
        {"th_TH", u"มกราคม", u"มีนาคม", u"วันอาทิตย์", u"วันจันทร์", u"จ.", u"มีนาคม 2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        const LocaleNames n = NamesOfLocale(locale);
        EXPECT_EQ(n.months[0], q(c.january));
        EXPECT_EQ(n.months[2], q(c.march));
        EXPECT_EQ(n.days[0], q(c.sunday));
        EXPECT_EQ(n.days[1], q(c.monday));
        EXPECT_EQ(n.shortDays[1], q(c.shortMonday));
        EXPECT_EQ(MonthYearTitle(locale, 3, 2027), q(c.title));
    }
}

// The whole Polish year: stand-alone nominatives where dates use the genitive.
TEST(LocaleNames, PolishMonthsAreNominative)
{
    const LocaleNames n = NamesOfLocale(QLocale(QLocale::Polish, QLocale::Poland));
    const std::array<QString, 12> expected = {q(u"styczeń"),     q(u"luty"),     q(u"marzec"),
                                              q(u"kwiecień"),    q(u"maj"),      q(u"czerwiec"),
                                              q(u"lipiec"),      q(u"sierpień"), q(u"wrzesień"),
                                              q(u"październik"), q(u"listopad"), q(u"grudzień")};
    EXPECT_EQ(n.months, expected);
    EXPECT_EQ(n.shortMonths[8], q(u"wrz"));
    EXPECT_EQ(n.shortDays[0], q(u"niedz."));
    // Titles of other months and years take the same order.
    EXPECT_EQ(MonthYearTitle(QLocale(QLocale::Polish), 12, 1999), q(u"grudzień 1999"));
    EXPECT_EQ(MonthYearTitle(QLocale(QLocale::Japanese), 11, 2100), q(u"2100年11月"));
    // Before 1582 the locale library reckons Julian dates, days off the Gregorian ones: the
    // month stays the month asked for.
    EXPECT_EQ(MonthYearTitle(QLocale(QLocale::Polish), 1, 1000), q(u"styczeń 1000"));
}
