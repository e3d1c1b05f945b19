#include "almanac/localenames.h"

#include <QDate>
#include <memory>
#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/uloc.h>

namespace orv {

namespace {

// QLocale numbers weekdays 1 = Monday .. 7 = Sunday; the page keeps Sunday first.
int qtDay(int sundayFirst)
{
    return sundayFirst == 1 ? 7 : sundayFirst - 1;
}

// The ICU name of the locale, with the Gregorian calendar whatever the locale prefers
// (a Thai locale would count years in the Buddhist era).
QByteArray icuLocaleId(const QLocale& locale)
{
    char id[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(locale.bcp47Name().toLatin1().constData(), id, sizeof id, nullptr, &status);
    if (U_FAILURE(status))
        return {};
    uloc_setKeywordValue("calendar", "gregorian", id, sizeof id, &status);
    return U_SUCCESS(status) ? QByteArray(id) : QByteArray();
}

const UChar* uchars(const QString& s)
{
    return reinterpret_cast<const UChar*>(s.utf16());
}

struct PatternGeneratorClose
{
    void operator()(UDateTimePatternGenerator* g) const { udatpg_close(g); }
};
struct DateFormatClose
{
    void operator()(UDateFormat* f) const { udat_close(f); }
};

// The locale's pattern for a wide month and a year ("LLLL y", "y年M月"), or empty.
QString monthYearPattern(const char* id)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateTimePatternGenerator, PatternGeneratorClose> generator(
        udatpg_open(id, &status));
    if (U_FAILURE(status))
        return {};
    const QString skeleton = QStringLiteral("yMMMM");
    UChar pattern[128];
    const int32_t length =
        udatpg_getBestPattern(generator.get(), uchars(skeleton), int32_t(skeleton.size()), pattern,
                              int32_t(std::size(pattern)), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(pattern), length);
}

} // namespace

LocaleNames NamesOfLocale(const QLocale& locale)
{
    LocaleNames n;
    for (int m = 1; m <= 12; ++m) {
        n.months[size_t(m - 1)] = locale.standaloneMonthName(m, QLocale::LongFormat);
        n.shortMonths[size_t(m - 1)] = locale.standaloneMonthName(m, QLocale::ShortFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        n.days[size_t(d - 1)] = locale.standaloneDayName(qtDay(d), QLocale::LongFormat);
        n.shortDays[size_t(d - 1)] = locale.standaloneDayName(qtDay(d), QLocale::ShortFormat);
    }
    return n;
}

QString MonthYearTitle(const QLocale& locale, int month, int year)
{
    const QString fallback =
        locale.standaloneMonthName(month, QLocale::LongFormat) + u' ' + QString::number(year);
    const QByteArray id = icuLocaleId(locale);
    const QString pattern = id.isEmpty() ? QString() : monthYearPattern(id.constData());
    const QDate day(year, month, 15);
    if (pattern.isEmpty() || !day.isValid())
        return fallback;

    UErrorCode status = U_ZERO_ERROR;
    const QString utc = QStringLiteral("UTC");
    std::unique_ptr<UDateFormat, DateFormatClose> format(
        udat_open(UDAT_PATTERN, UDAT_PATTERN, id.constData(), uchars(utc), int32_t(utc.size()),
                  uchars(pattern), int32_t(pattern.size()), &status));
    if (U_FAILURE(status))
        return fallback;
    // Noon of the 15th in UTC: the same month in every reading of the date, also before
    // 1582, where ICU's calendar counts Julian dates (at most ten days off the Gregorian).
    const UDate when = double(day.startOfDay(Qt::UTC).toMSecsSinceEpoch()) + 12 * 3600 * 1000.0;
    UChar text[256];
    const int32_t length =
        udat_format(format.get(), when, text, int32_t(std::size(text)), nullptr, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return fallback;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

} // namespace orv
