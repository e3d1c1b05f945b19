// orvanel-cli holidays: the public holidays of a country (or one of its regions) in a year, from
// the holiday sets shipped with the program or from a holiday file; --list names the sets.
#include "cli/command.h"
#include "cli/json.h"
#include "holidays/choice.h"

namespace orv::cli {

namespace {

// A region with an empty code is left out of the list. That empty code is what an absent --region
// passes to FindHolidayRegion, and the output names a region only when its code is not empty.
int list(QTextStream& out)
{
    QStringList countries;
    for (const HolidaySet& set : BuiltInHolidaySets().sets) {
        QStringList regions;
        for (const HolidaySet::Region& r : set.regions()) {
            if (r.code.isEmpty())
                continue;
            Json j;
            j.add(QStringLiteral("code"), Json::str(r.code))
                .add(QStringLiteral("name"), Json::str(r.name.english))
                .add(QStringLiteral("localName"), Json::str(r.name.local));
            regions << j.text();
        }
        Json j;
        j.add(QStringLiteral("code"), Json::str(set.code()))
            .add(QStringLiteral("name"), Json::str(set.name().english))
            .add(QStringLiteral("localName"), Json::str(set.name().local))
            .add(QStringLiteral("language"), Json::str(set.language()))
            .add(QStringLiteral("regions"), Json::array(regions));
        countries << j.text();
    }
    Json j;
    j.add(QStringLiteral("countries"), Json::array(countries));
    out << j.text() << Qt::endl;
    return 0;
}

int run(Args& args, QTextStream& out)
{
    QTextStream err(stderr);
    const HolidayCatalogue& catalogue = BuiltInHolidaySets();
    // Errors from the built-in catalogue are printed, but the command goes on with the sets that
    // loaded.
    for (const QString& e : catalogue.errors) // a damaged build; say so, the rest still works
        err << e << Qt::endl;
    // --list is checked first, and finish() makes any other argument given with it a usage error.
    if (args.flag(QStringLiteral("--list"))) {
        args.finish();
        return list(out);
    }
    const auto country = args.take(QStringLiteral("--country"));
    const auto file = args.take(QStringLiteral("--file"));
    const QString region = args.take(QStringLiteral("--region")).value_or(QString());
    const int year = args.requiredInteger(QStringLiteral("--year"), 1, 9999);
    // The name language defaults to en. Only en and local are accepted, checked after finish() so
    // leftover arguments are reported first.
    const QString lang = args.take(QStringLiteral("--lang")).value_or(QStringLiteral("en"));
    args.finish();
    if (lang != QLatin1String("en") && lang != QLatin1String("local"))
        throw UsageError("--lang is en or local");
    // Exactly one source is allowed: giving both --country and --file, or neither, throws.
    if (country.has_value() == file.has_value())
        throw UsageError("give either --country CC or --file PATH");

    // fromFile owns a set read from a file, so set can point into it for the rest of the function.
    // A built-in set is pointed to in the catalogue instead.
    std::optional<HolidaySet> fromFile;
    const HolidaySet* set = nullptr;
    if (file) {
        QString error;
        fromFile = HolidaySet::readFile(*file, &error);
        if (!fromFile) {
            err << error << Qt::endl;
            return 1;
        }
        set = &*fromFile;
    } else {
        QString error;
        set = FindHolidayCountry(catalogue, *country, &error);
        if (!set) {
            err << error << Qt::endl;
            return 1;
        }
    }
    QString error;
    // An unknown region code fails here with status 1, after the country or file was found.
    const HolidaySet::Region* where = FindHolidayRegion(*set, region, &error);
    if (!where) {
        err << error << Qt::endl;
        return 1;
    }
    QStringList items;
    // Names are written in the set's local language only when --lang local was given, and in
    // English otherwise.
    for (const DatedHoliday& h : set->holidaysIn(year, *where, lang == QLatin1String("local"))) {
        Json j;
        j.add(QStringLiteral("date"), Json::str(h.date.toString(Qt::ISODate)))
            .add(QStringLiteral("name"), Json::str(h.name));
        items << j.text();
    }
    Json j;
    j.add(QStringLiteral("country"), Json::str(set->code()));
    if (!where->code.isEmpty())
        j.add(QStringLiteral("region"), Json::str(where->code));
    j.add(QStringLiteral("holidays"), Json::array(items));
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration
    reg("holidays",
        "holidays --country CC [--region RR] --year Y [--lang en|local] | "
        "holidays --file HOLIDAYS.txt --year Y [--region RR] [--lang en|local] | "
        "holidays --list",
        run);

} // namespace
} // namespace orv::cli
