// orvanel-cli month: the days of the 42 grid cells and the weekday headers of a month; on
// request the title, the ISO week of each row and the days of the moon's phases.
#include "almanac/localenames.h"
#include "almanac/moon.h"
#include "almanac/weeks.h"
#include "calendar/calrules.h"
#include "calendar/names.h"
#include "cli/command.h"
#include "cli/json.h"
#include "cli/pageargs.h"

#include <QLocale>

namespace orv::cli {

namespace {

int run(Args& args, QTextStream& out)
{
    const int year = args.requiredInteger(QStringLiteral("--year"), 1, 9999);
    const int month = args.requiredInteger(QStringLiteral("--month"), 1, 12);
    // 1 and 2 are the only week starts accepted. The same value chooses both the grid days and the
    // order of the headers.
    const int weekStart = args.requiredInteger(QStringLiteral("--week-start"), 1, 2);
    Language language = Language::English;
    const auto languageName = args.take(QStringLiteral("--language"));
    if (languageName)
        language = LanguageArgument(*languageName);
    std::optional<QLocale> locale;
    // --language and --locale are exclusive. The check runs only when --locale is present, after
    // --language has already been taken.
    if (const auto name = args.take(QStringLiteral("--locale"))) {
        if (languageName)
            throw UsageError("--language and --locale cannot be given together");
        locale = LocaleArgument(*name);
    }
    const bool weekNumbers = args.flag(QStringLiteral("--week-numbers"));
    const bool moon = args.flag(QStringLiteral("--moon"));
    args.finish();

    QStringList days;
    // The grid is six rows of seven, written row by row, so the 42 numbers run left to right and
    // then down.
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 7; ++col)
            days << Json::num(DayAtGrid(year, month, weekStart, row, col));

    std::array<QString, 7> dayNames;
    QString title;
    if (locale) {
        dayNames = NamesOfLocale(*locale).days;
        title = MonthYearTitle(*locale, month, year);
    } else {
        const PageNames& names = LanguageNames(language);
        dayNames = names.days;
        // Month names are stored from index 0, so month 3 takes names.months[2]. It is joined to
        // the year with one space.
        title = names.months[size_t(month - 1)] + u' ' + QString::number(year);
    }
    QStringList headers;
    for (int col = 0; col < 7; ++col)
        headers << Json::str(dayNames[size_t(DayNameIndexOfColumn(weekStart, col) - 1)]);

    Json j;
    j.add(QStringLiteral("days"), Json::array(days))
        .add(QStringLiteral("headers"), Json::array(headers));
    // The title comes with any of the newer options, so the output of older uses stays as it was.
    if (locale || weekNumbers || moon)
        j.add(QStringLiteral("title"), Json::str(title));
    if (weekNumbers) {
        QStringList weeks;
        // One week number per grid row, so the list lines up with the six rows of days.
        for (int w : GridWeekNumbers(year, month, weekStart))
            weeks << Json::num(w);
        j.add(QStringLiteral("weeks"), Json::array(weeks));
    }
    if (moon) {
        QStringList phases;
        // Only the days of a phase in this month are listed, each as an ISO date and a phase name.
        for (const MoonDay& d : MoonPhasesInMonth(year, month)) {
            Json p;
            p.add(QStringLiteral("date"), Json::str(d.date.toString(Qt::ISODate)))
                .add(QStringLiteral("phase"), Json::str(MoonPhaseName(d.phase)));
            phases << p.text();
        }
        j.add(QStringLiteral("moon"), Json::array(phases));
    }
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration reg("month",
                              "month --year Y --month M --week-start 1|2 "
                              "[--language english|german|french|italian|spanish | "
                              "--locale LL_CC] [--week-numbers] [--moon]",
                              run);

} // namespace
} // namespace orv::cli
