// orvanel-cli resave: loads a calendar document (or a style sheet) into a page and saves it
// again in the current format.
#include "cli/command.h"
#include "cli/docfile.h"
#include "surface/stream.h"

namespace orv::cli {

namespace {

int run(Args& args, QTextStream& out)
{
    const QStringList files = args.positionals();
    if (files.size() != 2)
        throw UsageError("IN and OUT are required");
    QTextStream err(stderr);
    try {
        QObject owner;
        const DocFile doc = ReadDocFile(files[0], &owner);
        // Opening a document drops the objects after a record it cannot read; a resave that
        // did the same would lose them from the file for good.
        if (doc.objectError || doc.page->Objects().size() != doc.objects.size()) {
            err << "Not saved: the object list of " << files[0] << " cannot be read completely ("
                << doc.objectError.value_or(QStringLiteral("unknown object class")) << ")"
                << Qt::endl;
            return 1;
        }
        if (doc.styleSheet)
            doc.page->SaveStyleSheet(files[1]);
        else
            doc.page->SaveDocument(files[1]);
    } catch (const EStreamError& e) {
        err << e.message() << Qt::endl;
        return 1;
    }
    (void)out;
    return 0;
}

const CommandRegistration reg("resave", "resave IN OUT", run);

} // namespace
} // namespace orv::cli
