// orvanel-cli render: a page drawn into a PNG or BMP picture, as the page exports it: the
// calendar with the notes of its cells, without page objects. The page comes from a calendar
// document or from the page options.
#include "calendar/calpage.h"
#include "cli/command.h"
#include "cli/json.h"
#include "cli/pageargs.h"
#include "core/safefile.h"
#include "surface/stream.h"
#include "surface/streamobjects.h"

#include <QDate>
#include <QFileInfo>

namespace orv::cli {

namespace {

int run(Args& args, QTextStream& out)
{
    const auto output = args.take(QStringLiteral("-o"));
    if (!output)
        throw UsageError("-o OUT.png|OUT.bmp is required");
    const QString suffix = QFileInfo(*output).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp"))
        throw UsageError(QStringLiteral("-o must name a .png or .bmp file, not \"%1\"")
                             .arg(*output)
                             .toStdString());

    float zoom = 1.0f;
    if (const auto z = args.take(QStringLiteral("--zoom"))) {
        bool ok = false;
        zoom = z->toFloat(&ok);
        if (!ok || !(zoom >= 0.1f && zoom <= 4.0f))
            throw UsageError(QStringLiteral("--zoom must be a number from 0.1 to 4, not \"%1\"")
                                 .arg(*z)
                                 .toStdString());
    }
    const bool startup = args.flag(QStringLiteral("--startup"));
    const auto day = args.integer(QStringLiteral("--day"), 1, 31);
    const bool sampleNotes = args.flag(QStringLiteral("--sample-notes"));

    TCalendarPage page;
    if (startup)
        page.ResetToDefaults(QDate(1997, 12, 1));
    ApplyPageArgs(args, page);
    const QStringList files = args.positionals();
    if (files.size() > 1)
        throw UsageError("give at most one document");
    if (!files.isEmpty()) {
        // The page alone: what follows its calendar part is the object list, which a rendering
        // leaves out, and the page's options.
        try {
            LoadStreamFile(files.first(), [&page](QIODevice* device) {
                TStreamReader reader(device);
                if (page.ReadCalendarPart(reader) < 3)
                    return;
                try {
                    reader.readListBegin();
                    while (!reader.endOfList())
                        (void)ReadRawComponent(reader, true);
                    reader.readListEnd();
                    page.ReadPageOptions(reader);
                } catch (const EStreamError&) {
                    // A damaged object list or option block: the page draws without them.
                }
            });
        } catch (const std::exception& e) {
            QTextStream err(stderr);
            err << "orvanel-cli render: cannot read \"" << files.first() << "\": " << e.what()
                << Qt::endl;
            return 1;
        }
        page.Relayout(false);
    }
    if (sampleNotes) {
        // A short note in every cell, to show how notes sit in the cells.
        static const char* const notes[] = {
            "Team meeting\\par \\i bring the notes\\i0",
            "Birthday lunch",
            "\\b Dentist\\b0  at ten\\par Call the garage about the brakes",
        };
        for (int i = 1; i <= 42; ++i)
            page.SetCellRtf(i, QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                                          "\\f0\\fs16 ") +
                                   notes[i % 3] + '}');
    }
    if (day)
        page.SetMainCalDay(*day);
    page.SetZoom(zoom);

    const QImage image = page.RenderToBitmap();
    // Through a temporary file: a failed write leaves an earlier picture of that name intact.
    QString error;
    if (!WriteImageFile(*output, image, suffix.toLatin1().constData(), &error)) {
        QTextStream(stderr) << "orvanel-cli render: " << error << Qt::endl;
        return 1;
    }
    Json j;
    j.add(QStringLiteral("file"), Json::str(*output))
        .add(QStringLiteral("size"),
             Json::array({Json::num(image.width()), Json::num(image.height())}));
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration
    reg("render",
        "render [FILE.QVF] -o OUT.png|OUT.bmp [--zoom Z] [--startup] [--day D] "
        "[--sample-notes] "
        "[--layout N --paper letter|a4 --margins L,T,R,B --month M --year Y "
        "--week-start 1|2 --language NAME | --locale LL_CC --week-numbers --moon]",
        run);

} // namespace
} // namespace orv::cli
