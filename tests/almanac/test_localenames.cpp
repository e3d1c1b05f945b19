#include "almanac/localenames.h"

#include <gtest/gtest.h>
#include <unicode/udat.h>
#include <vector>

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

namespace {

// The stand-alone wide names of a locale as ICU's copy of the CLDR gives them (months January
// first, days Sunday first): a second reading of the same data, independent of Qt's.
std::vector<QString> icuStandAlone(const char* locale, UDateFormatSymbolType type)
{
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* format = udat_open(UDAT_NONE, UDAT_FULL, locale, nullptr, 0, nullptr, 0, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << locale;
    std::vector<QString> names;
    if (U_FAILURE(status))
        return names;
    const int count = udat_countSymbols(format, type);
    // Weekdays are numbered from 1 (Sunday); index 0 is empty.
    for (int i = type == UDAT_STANDALONE_WEEKDAYS ? 1 : 0; i < count; ++i) {
        UChar buffer[128];
        UErrorCode s = U_ZERO_ERROR;
        const int32_t n = udat_getSymbols(format, type, i, buffer, 128, &s);
        names.push_back(U_SUCCESS(s)
                            ? QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), n)
                            : QString());
    }
    udat_close(format);
    return names;
}

} // namespace

// Twenty languages, every month: the names the page takes are the CLDR's stand-alone names as
// ICU reads them, and each month's title holds that name and the year.
TEST(LocaleNames, TwentyLanguagesMatchTheCldrStandAloneNames)
{
    const char* const locales[] = {"pl_PL", "ru_RU", "ja_JP", "ar_EG", "he_IL", "de_DE", "fr_FR",
                                   "es_ES", "it_IT", "pt_BR", "nl_NL", "sv_SE", "fi_FI", "cs_CZ",
                                   "uk_UA", "el_GR", "tr_TR", "ko_KR", "hu_HU", "zh_CN"};
    for (const char* id : locales) {
        SCOPED_TRACE(id);
        const QLocale locale(QString::fromLatin1(id));
        const LocaleNames n = NamesOfLocale(locale);
        const std::vector<QString> months = icuStandAlone(id, UDAT_STANDALONE_MONTHS);
        const std::vector<QString> days = icuStandAlone(id, UDAT_STANDALONE_WEEKDAYS);
        ASSERT_GE(months.size(), 12u);
        ASSERT_EQ(days.size(), 7u);
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(n.months[size_t(m - 1)], months[size_t(m - 1)]) << "month " << m;
            const QString title = MonthYearTitle(locale, m, 2027);
            // Chinese writes the month's number in its titles ("2027年3月"), not its name.
            if (QByteArray(id) != "zh_CN") {
                EXPECT_TRUE(title.contains(months[size_t(m - 1)])) << title.toStdString();
            }
            EXPECT_TRUE(title.contains(locale.toString(2027).remove(locale.groupSeparator())))
                << title.toStdString();
        }
        for (int d = 0; d < 7; ++d)
            EXPECT_EQ(n.days[size_t(d)], days[size_t(d)]) << "day " << d;
    }
}
