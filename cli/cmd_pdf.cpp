// orvanel-cli pdf: calendar documents printed into one PDF file, each document one page (or,
// with --months N, N pages from its own month or the month --from names; a month other than
// the document's own has none of its notes). --recur fills every month with the lines of a
// recurring dates store, as the fill command fills one month, and --events (repeatable, or
// .ics files among the arguments) with the events of iCalendar files, and --holidays CC[-RR] with
// the public holidays of a country or region (--holiday-names en|local). The file is written only
// when every input was read and printed, so an existing file survives a failure untouched.
#include "calendar/calpanel32.h"
#include "calendar/pdfexport.h"
#include "cli/command.h"
#include "cli/docfile.h"
#include "cli/json.h"
#include "core/font.h"
#include "core/safefile.h"
#include "holidays/choice.h"
#include "monthrange/monthrange.h"
#include "print/basereport.h"
#include "recurring/store.h"
#include "richtext/rtfformat.h"
#include "surface/stream.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>

namespace orv::cli {

namespace {

int run(Args& args, QTextStream& out)
{
    const auto output = args.take(QStringLiteral("-o"));
    if (!output)
        throw UsageError("-o OUT.pdf is required");
    if (QFileInfo(*output).suffix().toLower() != QLatin1String("pdf"))
        throw UsageError(
            QStringLiteral("-o must name a .pdf file, not \"%1\"").arg(*output).toStdString());
    const int months = args.integer(QStringLiteral("--months"), 1, 120).value_or(1);
    std::optional<std::pair<int, int>> from;
    if (const auto text = args.take(QStringLiteral("--from"))) {
        static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const auto m = re.match(*text);
        const int year = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int month = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (year < 1 || month < 1 || month > 12)
            throw UsageError(
                QStringLiteral("--from must be YYYY-MM, not \"%1\"").arg(*text).toStdString());
        from = {year, month};
    }
    const auto recur = args.take(QStringLiteral("--recur"));
    const auto holidays = args.take(QStringLiteral("--holidays"));
    const QString holidayNames =
        args.take(QStringLiteral("--holiday-names")).value_or(QStringLiteral("en"));
    if (holidayNames != QLatin1String("en") && holidayNames != QLatin1String("local"))
        throw UsageError("--holiday-names is en or local");
    QStringList eventFiles;
    while (const auto file = args.take(QStringLiteral("--events")))
        eventFiles << *file;
    QStringList files;
    for (const QString& file : args.positionals()) {
        if (QFileInfo(file).suffix().toLower() == QLatin1String("ics"))
            eventFiles << file;
        else
            files << file;
    }
    if (files.isEmpty())
        throw UsageError("give at least one document");

    QTextStream err(stderr);
    QList<MonthNotes> sources;
    if (holidays) {
        QString error;
        const auto choice = ChooseHolidays(BuiltInHolidaySets(), *holidays, &error);
        if (!choice) {
            err << "orvanel-cli pdf: " << error << Qt::endl;
            return 1;
        }
        sources << HolidayNotes(*choice->set, choice->region->code,
                                holidayNames == QLatin1String("local"));
    }
    if (recur) {
        const StoreReadResult store = ReadStoreFile(*recur);
        if (!store.ok) {
            err << "orvanel-cli pdf: cannot read \"" << *recur << "\": " << store.error << Qt::endl;
            return 1;
        }
        sources << RecurringNotes(store.lines);
    }
    // Notes added to empty cells are written in the program's default editor font.
    QTextCharFormat noteFormat;
    ApplyFontToFormat(noteFormat, TFont(QStringLiteral("Arial"), 10, 0, clBlack));
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&pdf);
        PreparePdfWriter(writer);
        TPagedReport report(&writer);
        for (const QString& file : files) {
            QObject owner;
            DocFile doc;
            try {
                doc = ReadDocFile(file, &owner);
                // A page missing some of its objects would print as if nothing were wrong.
                if (doc.styleSheet)
                    throw EStreamError(QStringLiteral("a style sheet is not a calendar document"));
                if (doc.objectError || doc.page->Objects().size() != doc.objects.size())
                    throw EStreamError(doc.objectError.value_or(
                        QStringLiteral("the object list holds an unknown object class")));
            } catch (const EStreamError& e) {
                err << "orvanel-cli pdf: cannot read \"" << file << "\": " << e.message()
                    << Qt::endl;
                return 1;
            }
            TCalendarPanel32& page = *doc.page;
            page.Relayout(false);
            MonthRange range;
            range.year = from ? from->first : page.MainCalYear();
            range.month = from ? from->second : page.MainCalMonth();
            range.count = months;
            QList<MonthNotes> withEvents = sources;
            if (!eventFiles.isEmpty()) {
                QList<EventDay> days;
                for (const QString& file : eventFiles) {
                    const EventsRead read =
                        ReadEventsFile(file, FirstDayOf(range), LastDayOf(range));
                    if (!read.ok) {
                        err << "orvanel-cli pdf: " << read.error << Qt::endl;
                        return 1;
                    }
                    for (const QString& warning : read.warnings)
                        err << "orvanel-cli pdf: warning: " << warning << Qt::endl;
                    days << read.days;
                }
                SortEventDays(days);
                withEvents << EventNotes(days);
            }
            try {
                PrintMonthRange(page, range, withEvents, noteFormat, writer, report);
            } catch (const EReportError& e) {
                err << "orvanel-cli pdf: cannot print \"" << file << "\": " << e.what() << Qt::endl;
                return 1;
            }
        }
        pages = report.PageCount();
        if (!report.EndJob()) {
            err << "orvanel-cli pdf: the PDF could not be generated" << Qt::endl;
            return 1;
        }
    }
    QString error;
    if (!WriteFileSafely(*output, pdf.data(), &error)) {
        err << "orvanel-cli pdf: " << error << Qt::endl;
        return 1;
    }
    Json j;
    j.add(QStringLiteral("file"), Json::str(*output))
        .add(QStringLiteral("pages"), Json::num(pages))
        .add(QStringLiteral("bytes"), Json::num(double(pdf.data().size())));
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration
    reg("pdf",
        "pdf FILE.QVF [MORE.QVF ...] -o OUT.pdf [--months N] [--from YYYY-MM] "
        "[--recur STORE.DAX] [--events FILE.ics ...] [--holidays CC[-RR]] "
        "[--holiday-names en|local]",
        run);

} // namespace
} // namespace orv::cli
