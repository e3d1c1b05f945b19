// orvanel-cli recur: how a recurring date store fills a month, entry by entry, and the
// conversion of the older store format.
#include "cli/command.h"
#include "cli/json.h"
#include "recurring/convert.h"
#include "recurring/evaluate.h"
#include "recurring/formula.h"
#include "recurring/store.h"

namespace orv::cli {

namespace {

int convert(const QString& oldPath, Args& args, QTextStream& out)
{
    const QStringList files = args.positionals();
    if (files.size() != 1)
        throw UsageError("--convert needs OLD.DAT and NEW.DAX");
    QTextStream err(stderr);
    // The file named on the command line is replaced as asked; the old file stays, as a
    // command-line tool leaves its input alone.
    const OldStoreConversion c =
        ConvertOldStoreFile(oldPath, files[0], ConversionOptions{false, false});
    if (!c.found) {
        err << "Cannot read " << oldPath << ": the file does not exist" << Qt::endl;
        return 1;
    }
    if (!c.error.isEmpty()) {
        err << c.error << Qt::endl;
        return 1;
    }
    (void)out;
    return 0;
}

int run(Args& args, QTextStream& out)
{
    if (const auto oldPath = args.take(QStringLiteral("--convert")))
        return convert(*oldPath, args, out);
    const int year = args.requiredInteger(QStringLiteral("--year"), 1, 9999);
    const int month = args.requiredInteger(QStringLiteral("--month"), 1, 12);
    const QStringList files = args.positionals();
    if (files.size() != 1)
        throw UsageError("STORE is required");
    const StoreReadResult store = ReadStoreFile(files[0]);
    if (!store.ok) {
        QTextStream(stderr) << "Cannot read the recurring dates file " << files[0] << ": "
                            << store.error << Qt::endl;
        return 1;
    }
    QStringList entries;
    int n = 0;
    for (const QString& line : store.lines) {
        const bool belongs = EntryBelongsToMonth(line, year, month);
        QStringList days;
        if (belongs)
            for (int day : EntryDaysInMonth(line, year, month))
                days << Json::num(day);
        Json e;
        e.add(QStringLiteral("line"), Json::num(++n))
            .add(QStringLiteral("display"), Json::str(EntryDisplayText(line)))
            .add(QStringLiteral("belongs"), Json::boolean(belongs))
            .add(QStringLiteral("days"), Json::array(days));
        entries << e.text();
    }
    Json j;
    j.add(QStringLiteral("entries"), Json::array(entries));
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration
    reg("recur", "recur STORE --year Y --month M | recur --convert OLD.DAT NEW.DAX", run);

} // namespace
} // namespace orv::cli
