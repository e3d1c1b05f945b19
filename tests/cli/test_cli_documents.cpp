// orvanel-cli dump and resave on documents and style sheets.
#include "tests/calendar/document_bytes.h"
#include "tests/support/cli.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace orv::test;

using orv::test::CliResult;
using orv::test::RunCli;

namespace {

// The data folder comes from the build: the test environment does not always carry it.
QString DataPath(const QString& relative)
{
    // The macro is a string literal joined to "/" at compile time, so relative must not start with
    // a slash; "documents/v1.qvf" gives ORV_TEST_DATA_DIR "/documents/v1.qvf".
    return QStringLiteral(ORV_TEST_DATA_DIR "/") + relative;
}

// A parse error fails the test without stopping it and prints the raw output. fromJson then
// returns a null document whose object() is empty, so later lookups in the test yield default
// values instead of crashing.
QJsonObject json(const CliResult& r)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(r.out, &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << r.out.toStdString();
    return d.object();
}

// Opening with WriteOnly truncates, so a second call with the same name replaces the earlier
// content. The returned path is what gets passed to the command. The file is closed when f leaves
// scope, before the caller starts the child.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Returns an empty array when the file cannot be opened, so a missing output shows up as a failed
// comparison rather than an abort.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Only cell 14 is set here. The version, month, year, title and style values checked below are
// what documentBytes writes for a DocumentSpec left at its defaults.
TEST(CliDocuments, DumpShowsTheDocument)
{
    QTemporaryDir dir;
    DocumentSpec spec;
    // The braces and the \b group are markup, so the plain text is "Party at eight". It is
    // compared after trimming, so trailing whitespace from the paragraph end does not count.
    spec.cell14 = "{\\rtf1\\ansi Party at {\\b eight}\\par}";
    const QString path = writeFile(dir, QStringLiteral("a.qvf"), documentBytes(spec));
    const CliResult r = RunCli({"dump", path});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = json(r);
    EXPECT_EQ(o["version"].toInt(), 3);
    EXPECT_EQ(o["kind"].toInt(), 1);
    EXPECT_EQ(o["month"].toInt(), 2);
    EXPECT_EQ(o["year"].toInt(), 1998);
    EXPECT_EQ(o["startOfWeek"].toInt(), 2);
    EXPECT_EQ(o["plannerStart"].toString(), QStringLiteral("09:30"));
    EXPECT_EQ(o["userTitle"].toString(), QStringLiteral("My title"));
    const QJsonArray cells = o["cells"].toArray();
    // Exactly one entry means cells that were given no text are not listed at all.
    ASSERT_EQ(cells.size(), 1);
    EXPECT_EQ(cells[0].toObject()["index"].toInt(), 14);
    EXPECT_EQ(cells[0].toObject()["text"].toString().trimmed(), QStringLiteral("Party at eight"));
    const QJsonObject style = o["style"].toObject();
    EXPECT_EQ(style["PaperA4"].toBool(), true);
    EXPECT_EQ(style["LeftMarginInch"].toDouble(), 0.25);
    EXPECT_EQ(style["CalendarLayout"].toInt(), 12);
    EXPECT_EQ(style["MonthNames"].toArray()[2].toString(), QStringLiteral("Mrz"));
    const QJsonObject title = style["TitleFont"].toObject();
    EXPECT_EQ(title["Name"].toString(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(title["Size"].toInt(), 24);
    EXPECT_TRUE(title["Underline"].toBool());
    // toInteger returns a qint64, and the literal is a long long, so the negative value is
    // compared at full width with no narrowing.
    EXPECT_EQ(style["HeadersFont"].toObject()["Color"].toInteger(), -2147483640LL);
}

TEST(CliDocuments, DumpShowsObjectRecordsAndStyleSheets)
{
    const CliResult r = RunCli({"dump", DataPath(QStringLiteral("documents/v3_with_label.qvf"))});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray objects = json(r)["objects"].toArray();
    ASSERT_EQ(objects.size(), 1);
    const QJsonObject label = objects[0].toObject();
    EXPECT_EQ(label["class"].toString(), QStringLiteral("TGPLabel"));
    EXPECT_EQ(label["name"].toString(), QStringLiteral("Component0"));
    const QJsonObject props = label["properties"].toObject();
    EXPECT_EQ(props["Left"].toInt(), 10);
    EXPECT_EQ(props["Width"].toInt(), 142);
    EXPECT_EQ(props["Font.Color"].toInt(), 0);       // clBlack, as an integer
    EXPECT_EQ(props["BackColor"].toInt(), 0xFFFFFF); // clWhite
    EXPECT_EQ(props["Transparent"].toBool(), true);
    // A font with no style flags still has the key, holding an empty array.
    EXPECT_EQ(props["Font.Style"].toArray().size(), 0);

    const CliResult s = RunCli({"dump", DataPath(QStringLiteral("documents/style.qvs"))});
    ASSERT_EQ(s.status, 0) << s.err.toStdString();
    const QJsonObject sheet = json(s);
    // A style sheet dumps with kind 2 where the document above has 1. It has a style but no
    // "cells" key at all.
    EXPECT_EQ(sheet["kind"].toInt(), 2);
    EXPECT_TRUE(sheet.contains("style"));
    EXPECT_FALSE(sheet.contains("cells"));
}

TEST(CliDocuments, ResaveWritesDocumentsAndStyleSheetsBackByteForByte)
{
    QTemporaryDir dir;
    DocumentSpec spec;
    spec.cell1 = "{\\rtf1\\ansi Note\\par}";
    const QByteArray sheet = styleSheetBytes();
    const QByteArray doc = documentBytes(spec);
    // Each pass reuses the names "in" and "out", so the second resave must replace the output of
    // the first. Comparing hex with spaces makes any mismatch readable in the failure message.
    for (const QByteArray& bytes : {doc, sheet}) {
        const QString in = writeFile(dir, QStringLiteral("in"), bytes);
        const QString out = dir.filePath(QStringLiteral("out"));
        const CliResult r = RunCli({"resave", in, out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(readFile(out).toHex(' '), bytes.toHex(' '));
    }
    // A version 1 document comes back in the current version with its values.
    const QString out = dir.filePath(QStringLiteral("v1to3.qvf"));
    // The input comes from the data folder. Only the dump of the written file is checked: version
    // 3 and the first cell still at index 10.
    ASSERT_EQ(RunCli({"resave", DataPath(QStringLiteral("documents/v1.qvf")), out}).status, 0);
    const QJsonObject o = json(RunCli({"dump", out}));
    EXPECT_EQ(o["version"].toInt(), 3);
    EXPECT_EQ(o["cells"].toArray()[0].toObject()["index"].toInt(), 10);
}

// A page saved by the program with week numbers, moon phases and Polish names: dump shows the
// options and resave keeps them; pages without options show none.
TEST(CliDocuments, PageOptionsAreShownAndKept)
{
    const QString path = DataPath(QStringLiteral("documents/polish_weeks_moon.qvf"));
    const QJsonObject o = json(RunCli({"dump", path}));
    const QJsonObject options = o["options"].toObject();
    EXPECT_TRUE(options["WeekNumbers"].toBool());
    EXPECT_TRUE(options["MoonPhases"].toBool());
    EXPECT_EQ(options["NamesLocale"].toString(), QStringLiteral("pl_PL"));
    EXPECT_EQ(o["style"].toObject()["MonthNames"].toArray()[0].toString(),
              QString::fromUtf16(u"styczeń"));

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("again.qvf"));
    ASSERT_EQ(RunCli({"resave", path, out}).status, 0);
    // The whole options object is compared, so a key that is lost or added by the resave both
    // fail.
    EXPECT_EQ(json(RunCli({"dump", out}))["options"].toObject(), options);

    // A page without options has no "options" key, not an empty object.
    EXPECT_FALSE(json(RunCli({"dump", DataPath(QStringLiteral("documents/v3_with_label.qvf"))}))
                     .contains(QStringLiteral("options")));
}

TEST(CliDocuments, UnreadableFilesFailWithTheReadersMessage)
{
    QTemporaryDir dir;
    const QByteArray doc = documentBytes(DocumentSpec());
    // The inputs are: the first half of a valid document, two arbitrary bytes, and an empty file.
    // The truncated file and the empty one give the same reader message.
    const struct
    {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {doc.left(doc.size() / 2), "Stream read error"},
        {QByteArray("\x02\x03", 2), "Invalid property value"},
        {QByteArray(), "Stream read error"},
    };
    for (const auto& c : cases) {
        const QString in = writeFile(dir, QStringLiteral("bad.qvf"), c.bytes);
        for (const char* command : {"dump", "resave"}) {
            // The output path is set for dump too, although only resave receives it. The final
            // existence check then covers both commands.
            const QString out = dir.filePath(QStringLiteral("never.qvf"));
            QStringList args{command, in};
            if (QByteArray(command) == "resave")
                args << out;
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.status, 1) << command;
            // The expected line is the input path, ": " and the reader's text, for example
            // "<dir>/bad.qvf: Stream read error".
            EXPECT_EQ(r.err.trimmed(), (in + ": " + c.message).toUtf8()) << command;
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_FALSE(QFile::exists(out));
        }
    }
    // A missing file fails at opening, before any reading. The message ends with the system's text
    // for ENOENT as qt_error_string renders it.
    const QString none = dir.filePath(QStringLiteral("none.qvf"));
    const CliResult missing = RunCli({"dump", none});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.trimmed(), ("Cannot open file " + none + ": " + qt_error_string(ENOENT)));
}

TEST(CliDocuments, InputsThatAreNotFilesAreRefusedAtOnce)
{
    // /dev/zero never ends and a FIFO without a writer never opens the usual way.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // If the FIFO cannot be created, the test stops here; none of the checks below would mean
    // anything without it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString out = dir.filePath(QStringLiteral("out.png"));
    // Each of the three inputs is an endless character device, a FIFO with no writer, and a
    // directory. Each is run through all five commands, and every run must be refused with the
    // same open message.
    for (const QString& in : {QStringLiteral("/dev/zero"), fifo, dir.path()}) {
        const QList<QStringList> commands = {{"dump", in},
                                             {"resave", in, out},
                                             {"render", in, "-o", out},
                                             {"rtf", in},
                                             {"image", in, "-o", out}};
        for (const QStringList& args : commands) {
            const CliResult r = RunCli(args);
            // An unfinished run stops the test at once instead of going on to the remaining
            // commands.
            ASSERT_TRUE(r.finished) << args.join(' ').toStdString();
            EXPECT_EQ(r.status, 1) << args.join(' ').toStdString();
            // Only containment is checked, so the command may add text around the open message.
            EXPECT_TRUE(
                r.err.contains(("Cannot open file " + in + ": not a regular file").toUtf8()))
                << args.join(' ').toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
            // Every command shares out.png, and none of them may create it.
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

TEST(CliDocuments, AWriteThatFailsKeepsThePreviousFileAndExitsOne)
{
    // A file size limit in the child makes its writes fail as a full disk does.
    QTemporaryDir dir;
    DocumentSpec spec;
    spec.cell1 = "{\\rtf1\\ansi Note\\par}";
    const QString in = writeFile(dir, QStringLiteral("in.qvf"), documentBytes(spec));
    const QList<QStringList> commands = {
        {"resave", in, dir.filePath(QStringLiteral("out.qvf"))},
        {"render", in, "-o", dir.filePath(QStringLiteral("out.png"))},
        {"render", in, "-o", dir.filePath(QStringLiteral("out.bmp"))},
        {"pdf", in, "-o", dir.filePath(QStringLiteral("out.pdf"))},
        {"image", DataPath(QStringLiteral("images/photo.jpg")), "-o",
         dir.filePath(QStringLiteral("photo.png"))},
    };
    for (const QStringList& args : commands) {
        const QString out = args.last();
        // The target is seeded with known content. The check below then shows that a failed write
        // left the old file in place rather than a partial one.
        writeFile(dir, QFileInfo(out).fileName(), "the previous file");
        // The callback passed to RunCli applies the size limit of 256 for this run only. Each
        // command's output is larger than the limit, so its write fails.
        const CliResult r = RunCli(args, [] { orv::test::FileSizeLimit::ApplyForGood(256); });
        EXPECT_EQ(r.status, 1) << args.join(' ').toStdString();
        // EFBIG is the errno a write past the process file size limit receives. qt_error_string
        // turns it into the system text expected in the message.
        EXPECT_TRUE(
            r.err.contains(("Cannot write file " + out + ": " + qt_error_string(EFBIG)).toUtf8()))
            << r.err.toStdString();
        EXPECT_EQ(readFile(out), "the previous file") << args.join(' ').toStdString();
        QFile::remove(out);
        // After the seeded file is removed, only the input may remain, hidden files included. The
        // failed write must leave no temporary or partial file beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"in.qvf"});
    }
}

TEST(CliDocuments, NotesThatCannotBeReadAreReportedAndLibraryNoticesKeptBack)
{
    QTemporaryDir dir;
    DocumentSpec spec;
    // Cell 1 is not RTF. Its dump entry is expected to have empty text and a non-empty rtfError,
    // while the run still succeeds.
    spec.cell1 = "not rich text";
    // A picture whose data ends early: the picture library reports it on standard error by
    // itself. The note still reads; the run succeeds and says nothing there.
    const QByteArray png = "89504e470d0a1a0a0000000d49484452000000040000000408020000002693"
                           "09290000000b49444154789c63f8cfc000470000009741c65f0000000049454e"
                           "44ae426082";
    // The broken picture sits between "before" and "after". The text of cell 14 must still start
    // with "before" and carry no rtfError.
    spec.cell14 = "{\\rtf1\\ansi before {\\pict\\pngblip\\picw4\\pich4 " + png + "} after\\par}";
    const QString path = writeFile(dir, QStringLiteral("a.qvf"), documentBytes(spec));

    const CliResult dump = RunCli({"dump", path});
    ASSERT_EQ(dump.status, 0);
    // Standard error must be exactly empty, so the picture library's own notice must not reach it.
    EXPECT_EQ(dump.err, QByteArray());
    const QJsonArray cells = json(dump)["cells"].toArray();
    // Both cells are listed in index order, 1 before 14.
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0].toObject()["index"].toInt(), 1);
    EXPECT_EQ(cells[0].toObject()["text"].toString(), QString());
    EXPECT_FALSE(cells[0].toObject()["rtfError"].toString().isEmpty());
    EXPECT_FALSE(cells[1].toObject().contains("rtfError"));
    EXPECT_TRUE(cells[1].toObject()["text"].toString().startsWith("before"));

    // Rendering the same page must also succeed and leave standard error empty.
    const CliResult render = RunCli({"render", path, "-o", dir.filePath("page.png")});
    EXPECT_EQ(render.status, 0);
    EXPECT_EQ(render.err, QByteArray());
}

TEST(CliDocuments, ResaveRefusesToDropObjects)
{
    // Objects of a class this program cannot read would be lost by a resave.
    QTemporaryDir dir;
    DocumentSpec spec;
    // The object record names the class TGUnknown, which the reader cannot create. The resave must
    // fail with the reader's message, and no output file may appear.
    spec.objects = {Bytes().signature().name("TGUnknown").name("A").end().end()};
    const QString in = writeFile(dir, QStringLiteral("in.qvf"), documentBytes(spec));
    const QString out = dir.filePath(QStringLiteral("out.qvf"));
    const CliResult r = RunCli({"resave", in, out});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Class TGUnknown not found")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}
