// orvanel-cli events: the events of iCalendar files on the days of a month.
#include "cli/command.h"
#include "cli/json.h"
#include "events/icsreader.h"

namespace orv::cli {

namespace {

int run(Args& args, QTextStream& out)
{
    // Year and month are taken before the positionals, so their values are not mistaken for file
    // names. Every argument left over is an iCalendar file.
    const int year = args.requiredInteger(QStringLiteral("--year"), 1, 9999);
    const int month = args.requiredInteger(QStringLiteral("--month"), 1, 12);
    const QStringList files = args.positionals();
    if (files.isEmpty())
        throw UsageError("FILE.ics is required");
    // If any read fails, the one error message goes to standard error with status 1 and no JSON is
    // printed.
    const EventsRead read = ReadEventsFiles(files, year, month);
    if (!read.ok) {
        QTextStream(stderr) << read.error << Qt::endl;
        return 1;
    }
    QStringList events;
    for (const EventDay& day : read.days) {
        Json e;
        e.add(QStringLiteral("date"), Json::str(day.date.toString(Qt::ISODate)))
            .add(QStringLiteral("summary"), Json::str(day.summary))
            .add(QStringLiteral("start"),
                 day.start ? Json::str(day.start->toString(QStringLiteral("HH:mm")))
                           : QStringLiteral("null"));
        events << e.text();
    }
    QStringList warnings;
    for (const QString& w : read.warnings)
        warnings << Json::str(w);
    Json j;
    j.add(QStringLiteral("events"), Json::array(events))
        .add(QStringLiteral("warnings"), Json::array(warnings));
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration reg("events", "events FILE.ics [MORE.ics ...] --year Y --month M", run);

} // namespace
} // namespace orv::cli
