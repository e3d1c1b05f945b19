/*
 * Turns the shared page options into calls on a calendar page's setters, and the values of
 * --language and --locale into a Language or QLocale, throwing UsageError with the accepted values
 * when one cannot be read. An option that is absent leaves the page's own value.
 */
#include "cli/pageargs.h"

#include "almanac/localenames.h"
#include "calendar/calpage.h"
#include "calendar/names.h"

#include <QLocale>

namespace orv::cli {

Language LanguageArgument(const QString& name)
{
    const auto language = LanguageFromName(name);
    if (!language)
        throw UsageError(QStringLiteral("--language must be english, german, french, "
                                        "italian or spanish, not \"%1\"")
                             .arg(name)
                             .toStdString());
    return *language;
}

QLocale LocaleArgument(const QString& name)
{
    const QLocale locale(name);
    // QLocale gives the C locale for a name it cannot read, so a C language marks an unknown name.
    if (locale.language() == QLocale::C)
        throw UsageError(
            QStringLiteral("--locale must name a language such as pl_PL or ja_JP, not \"%1\"")
                .arg(name)
                .toStdString());
    return locale;
}

void ApplyPageArgs(Args& args, TCalendarPage& page)
{
    // Every option is taken from args before any setter runs, so giving both --language and
    // --locale fails while the page is unchanged.
    const auto layout = args.integer(QStringLiteral("--layout"), 0, kLayoutCount - 1);
    const auto paper = args.take(QStringLiteral("--paper"));
    const auto margins = args.take(QStringLiteral("--margins"));
    const auto month = args.integer(QStringLiteral("--month"), 1, 12);
    const auto year = args.integer(QStringLiteral("--year"), 1, 9999);
    const auto weekStart = args.integer(QStringLiteral("--week-start"), 1, 2);
    const auto language = args.take(QStringLiteral("--language"));
    const bool resetMiniFonts = args.flag(QStringLiteral("--reset-mini-fonts"));
    const auto localeName = args.take(QStringLiteral("--locale"));
    const bool weekNumbers = args.flag(QStringLiteral("--week-numbers"));
    const bool moon = args.flag(QStringLiteral("--moon"));
    if (language && localeName)
        throw UsageError("--language and --locale cannot be given together");

    if (paper) {
        if (*paper == QLatin1String("letter"))
            page.SetPaperA4(false);
        else if (*paper == QLatin1String("a4"))
            page.SetPaperA4(true);
        else
            throw UsageError(QStringLiteral("--paper must be letter or a4, not \"%1\"")
                                 .arg(*paper)
                                 .toStdString());
    }
    if (margins) {
        // For example "0.5, 1,0.5,1" gives four trimmed parts 0.5, 1, 0.5 and 1; a count other
        // than four, a non-number or a value outside 0..5 refuses the whole option before any
        // margin is set.
        const QStringList parts = margins->split(QLatin1Char(','));
        float v[4] = {0, 0, 0, 0};
        bool good = parts.size() == 4;
        for (int i = 0; good && i < 4; ++i) {
            bool ok = false;
            v[i] = parts.at(i).trimmed().toFloat(&ok);
            good = ok && v[i] >= 0 && v[i] <= 5;
        }
        if (!good)
            throw UsageError(QStringLiteral("--margins must be four inch values L,T,R,B from 0 to "
                                            "5, not \"%1\"")
                                 .arg(*margins)
                                 .toStdString());
        page.SetLeftMarginInch(v[0]);
        page.SetTopMarginInch(v[1]);
        page.SetRightMarginInch(v[2]);
        page.SetBottomMarginInch(v[3]);
    }
    if (month)
        page.SetMainCalMonth(*month);
    if (year)
        page.SetMainCalYear(*year);
    if (weekStart)
        page.SetStartOfWeek(*weekStart);
    // Months are numbered 1..12 and days 1..7 on the page, while the name arrays start at 0.
    const auto setNames = [&page](const auto& names) {
        for (int m = 1; m <= 12; ++m)
            page.SetMonthName(m, names.months[size_t(m - 1)]);
        for (int d = 1; d <= 7; ++d)
            page.SetDayName(d, names.days[size_t(d - 1)]);
    };
    if (language)
        setNames(LanguageNames(LanguageArgument(*language)));
    if (localeName) {
        setNames(NamesOfLocale(LocaleArgument(*localeName)));
        // Only --locale records its name on the page; --language sets the names alone.
        page.SetNamesLocale(*localeName);
    }
    // These flags only switch on: leaving them out keeps what the page already has.
    if (weekNumbers)
        page.SetWeekNumbers(true);
    if (moon)
        page.SetMoonPhases(true);
    // The test is on presence, so --layout 0 is applied too.
    if (layout)
        page.SetCalendarLayout(TCalendarLayout(*layout));
    if (resetMiniFonts)
        page.Relayout(true);
}

} // namespace orv::cli
