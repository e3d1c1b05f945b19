/*
 * Supplies the month and day names a calendar page draws. Five fixed tables, one per Language, are
 * built on the first call to tables() and live for the rest of the program, so LanguageNames can
 * return references to them. LanguageFromName maps an English language name, in any case, to the
 * enum. SystemLongNames starts from the English table and overwrites each name the user's locale
 * supplies.
 */
#include "calendar/names.h"

#include <QLocale>

namespace orv {

namespace {

// Fills the arrays in list order; each call here passes exactly 7 day names and 12 month names,
// which is what the fixed arrays of PageNames hold.
PageNames make(std::initializer_list<const char16_t*> days,
               std::initializer_list<const char16_t*> months)
{
    PageNames n;
    size_t i = 0;
    for (const char16_t* d : days)
        n.days[i++] = QString::fromUtf16(d);
    i = 0;
    for (const char16_t* m : months)
        n.months[i++] = QString::fromUtf16(m);
    return n;
}

const std::array<PageNames, kLanguageCount>& tables()
{
    // The tables follow the order of enum Language (English, German, French, Italian, Spanish),
    // since LanguageNames indexes this array by the enum value.
    static const std::array<PageNames, kLanguageCount> t = {
        make({u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
             {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
              u"September", u"October", u"November", u"December"}),
        // "Freitag " keeps its trailing blank: the names are drawn character for character.
        make({u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag ",
              u"Samstag"},
             {u"Januar", u"Februar", u"März", u"April", u"Mai", u"Juni", u"Juli", u"August",
              u"September", u"Oktober", u"November", u"Dezember"}),
        make({u"Dimanche", u"Lundi", u"Mardi", u"Mercredi", u"Jeudi", u"Vendredi", u"Samedi"},
             {u"Janvier", u"Février", u"Mars", u"Avril", u"Mai", u"Juin", u"Juillet", u"Août",
              u"Septembre", u"Octobre", u"Novembre", u"Décembre"}),
        make({u"Domenica", u"Lunedì", u"Martedì", u"Mercoledì", u"Giovedì", u"Venerdì", u"Sabato"},
             {u"Gennaio", u"Febbraio", u"Marzo", u"Aprile", u"Maggio", u"Giugno", u"Luglio",
              u"Agosto", u"Settembre", u"Ottobre", u"Novembre", u"Dicembre"}),
        make({u"Domingo", u"Lunes", u"Martes", u"Miércoles", u"Jueves", u"Viernes", u"Sábado"},
             {u"Enero", u"Febrero", u"Marzo", u"Abril", u"Mayo", u"Junio", u"Julio", u"Agosto",
              u"Septiembre", u"Octubre", u"Noviembre", u"Diciembre"}),
    };
    return t;
}

} // namespace

const PageNames& LanguageNames(Language language)
{
    return tables()[size_t(language)];
}

std::optional<Language> LanguageFromName(const QString& name)
{
    // Same order as enum Language. The comparison ignores case, so "German" gives
    // Language::German, while an empty or unknown name gives std::nullopt.
    static const char* names[kLanguageCount] = {"english", "german", "french", "italian",
                                                "spanish"};
    for (int i = 0; i < kLanguageCount; ++i)
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return Language(i);
    return std::nullopt;
}

PageNames SystemLongNames()
{
    PageNames n = LanguageNames(Language::English);
    const QLocale locale;
    // The C locale has no names of its own, so the page keeps English.
    if (locale.language() == QLocale::C)
        return n;
    // The forms a calendar heads its page with: "styczeń", not the "stycznia" of a date.
    for (int m = 1; m <= 12; ++m) {
        const QString s = locale.standaloneMonthName(m, QLocale::LongFormat);
        if (!s.isEmpty())
            n.months[size_t(m - 1)] = s;
    }
    // QLocale numbers days 1 = Monday .. 7 = Sunday; the page keeps Sunday first.
    for (int d = 1; d <= 7; ++d) {
        // Worked example: slot d = 1 asks QLocale for 7 (Sunday), d = 2 asks for 1 (Monday), and
        // so on up to d = 7, which asks for 6 (Saturday).
        const QString s = locale.standaloneDayName(d == 1 ? 7 : d - 1, QLocale::LongFormat);
        if (!s.isEmpty())
            n.days[size_t(d - 1)] = s;
    }
    return n;
}

} // namespace orv
