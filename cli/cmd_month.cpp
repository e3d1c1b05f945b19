// orvanel-cli month: the days of the 42 grid cells and the weekday headers of a month.
#include "calendar/calrules.h"
#include "calendar/names.h"
#include "cli/command.h"
#include "cli/json.h"

namespace orv::cli {

namespace {

int run(Args& args, QTextStream& out)
{
    const int year = args.requiredInteger(QStringLiteral("--year"), 1, 9999);
    const int month = args.requiredInteger(QStringLiteral("--month"), 1, 12);
    const int weekStart = args.requiredInteger(QStringLiteral("--week-start"), 1, 2);
    Language language = Language::English;
    if (const auto name = args.take(QStringLiteral("--language"))) {
        const auto l = LanguageFromName(*name);
        if (!l)
            throw UsageError(QStringLiteral("--language must be english, german, french, "
                                            "italian or spanish, not \"%1\"")
                                 .arg(*name)
                                 .toStdString());
        language = *l;
    }
    args.finish();

    QStringList days;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 7; ++col)
            days << Json::num(DayAtGrid(year, month, weekStart, row, col));
    QStringList headers;
    const PageNames& names = LanguageNames(language);
    for (int col = 0; col < 7; ++col)
        headers << Json::str(names.days[size_t(DayNameIndexOfColumn(weekStart, col) - 1)]);
    Json j;
    j.add(QStringLiteral("days"), Json::array(days))
        .add(QStringLiteral("headers"), Json::array(headers));
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration reg("month",
                              "month --year Y --month M --week-start 1|2 "
                              "[--language english|german|french|italian|spanish]",
                              run);

} // namespace
} // namespace orv::cli
