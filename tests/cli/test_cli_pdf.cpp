// orvanel-cli pdf: documents printed into one PDF file, in order, one page each or a run of
// months each; damaged documents and wrong arguments leave an existing file untouched.
#include "calendar/calpanel32.h"
#include "calendar/calrules.h"
#include "calendar/names.h"
#include "objects/flatcal/tgflatcalendar.h"
#include "objects/label/tgplabel.h"
#include "recurring/formula.h"
#include "recurring/store.h"
#include "tests/support/cli.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/pdftools.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using orv::test::PdfPageSizes;
using orv::test::PdfWords;

using orv::test::CliResult;
using orv::test::RunCli;

namespace {

// Returns the whole file, or an empty array when it cannot be opened. A missing output therefore
// compares unequal to any expected non-empty contents, and its size reads as 0.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a document of the month with a note on the 10th and a label.
QString writeDocument(const QTemporaryDir& dir, const QString& name, int month, int year,
                      TCalendarLayout layout, const QByteArray& noteText)
{
    TCalendarPanel32 page;
    page.ResetToDefaults(QDate(year, month, 1));
    const PageNames& n = LanguageNames(Language::English);
    // The language tables index months 0..11 and days 0..6, while the page counts both from 1,
    // hence m - 1 and d - 1.
    for (int m = 1; m <= 12; ++m)
        page.SetMonthName(m, n.months[size_t(m - 1)]);
    for (int d = 1; d <= 7; ++d)
        page.SetDayName(d, n.days[size_t(d - 1)]);
    page.SetCalendarLayout(layout);
    page.SetMainCalMonth(month);
    page.SetMainCalYear(year);
    // FirstPosition gives the cell that holds day 1 for this week start, so the 10th lies nine
    // cells after it. If the 1st falls in cell 3, the note goes into cell 10 + 3 - 1 = 12.
    const int cell = 10 + FirstPosition(year, month, page.StartOfWeek()) - 1;
    // The note is wrapped in a minimal RTF document with one font table entry, so the words of
    // noteText reach the printed page as text the tests can search.
    page.SetCellRtf(cell, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + noteText + "}");
    // The label belongs to owner, a local QObject, so it is deleted when the function returns. By
    // then SaveDocument has already stored it in the file.
    QObject owner;
    auto* label = new TGPLabel(&owner);
    label->Loaded();
    label->SetParent(&page);
    label->SetBounds(300, 10, 150, 30);
    page.HookObject(label);
    // The caption names the document, for example "Label of july", so each printed page shows
    // which input produced it.
    label->SetCaption(QStringLiteral("Label of ") + name);
    const QString path = dir.filePath(name + QStringLiteral(".qvf"));
    page.SaveDocument(path);
    return path;
}

} // namespace

TEST(CliPdf, EachDocumentBecomesOnePageInTheOrderGiven)
{
    QTemporaryDir dir;
    const QString march =
        writeDocument(dir, QStringLiteral("march"), 3, 2027, LOFullCalendarLS, "Spring cleaning");
    const QString july =
        writeDocument(dir, QStringLiteral("july"), 7, 2027, loFullCalendar, "Summer trip");
    const QString out = dir.filePath(QStringLiteral("year.pdf"));
    // The arguments list july before march. Page 1 must therefore be July (portrait
    // loFullCalendar) and page 2 March (landscape LOFullCalendarLS), which checks argument order
    // rather than date order.
    const CliResult r = RunCli({QStringLiteral("pdf"), july, march, QStringLiteral("-o"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Standard output is a JSON object holding the output path, the page count and the byte size.
    // The byte size must equal the size of the file actually written.
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o[QStringLiteral("file")].toString(), out);
    EXPECT_EQ(o[QStringLiteral("pages")].toInt(), 2);
    EXPECT_EQ(o[QStringLiteral("bytes")].toInt(), readFile(out).size());

    // One size per page, in page order; comparing width with height tells each page's orientation,
    // which comes from its document's layout.
    const QList<QSizeF> sizes = PdfPageSizes(out);
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_LT(sizes[0].width(), sizes[0].height()) << "July is portrait";
    EXPECT_GT(sizes[1].width(), sizes[1].height()) << "March is landscape";
    const QString first = PdfWords(out, 1);
    const QString second = PdfWords(out, 2);
    EXPECT_TRUE(first.contains(QStringLiteral("July 2027")));
    EXPECT_TRUE(first.contains(QStringLiteral("Summer trip")));
    EXPECT_TRUE(first.contains(QStringLiteral("Label of july")));
    EXPECT_TRUE(second.contains(QStringLiteral("March 2027")));
    EXPECT_TRUE(second.contains(QStringLiteral("Spring cleaning")));
    // One document's note must not show up on another document's page.
    EXPECT_FALSE(second.contains(QStringLiteral("Summer trip")));
}

TEST(CliPdf, MonthsGivesARunOfPagesPerDocumentWithNotesOnlyOnTheFirst)
{
    QTemporaryDir dir;
    const QString nov =
        writeDocument(dir, QStringLiteral("nov"), 11, 2027, loFullCalendar, "Leaves");
    const QString feb = writeDocument(dir, QStringLiteral("feb"), 2, 2028, loFullCalendar, "Snow");
    const QString out = dir.filePath(QStringLiteral("run.pdf"));
    // --months 3 prints each document as three consecutive months starting at its own month. The
    // two documents give 3 + 3 = 6 pages: November 2027 to January 2028, then February to April
    // 2028.
    const CliResult r = RunCli({QStringLiteral("pdf"), nov, feb, QStringLiteral("-o"), out,
                                QStringLiteral("--months"), QStringLiteral("3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ASSERT_EQ(PdfPageSizes(out).size(), 6);
    const char* titles[] = {"November 2027", "December 2027", "January 2028",
                            "February 2028", "March 2028",    "April 2028"};
    for (int p = 1; p <= 6; ++p) {
        const QString words = PdfWords(out, p);
        EXPECT_TRUE(words.contains(QLatin1String(titles[p - 1]))) << p;
        // A document's cell note belongs to its own month only. "Leaves" is therefore on page 1
        // and "Snow" on page 4, the first page of the second document.
        EXPECT_EQ(words.contains(QStringLiteral("Leaves")), p == 1) << p;
        EXPECT_EQ(words.contains(QStringLiteral("Snow")), p == 4) << p;
        // The objects stay on every page of their document.
        EXPECT_TRUE(words.contains(p <= 3 ? QStringLiteral("Label of nov")
                                          : QStringLiteral("Label of feb")))
            << p;
    }
}

// A store line: the text, then its date code.
QString storeLine(const QString& text, const QString& code)
{
    // Builds one fixed-width store record: the text field of kEntryTextWidth, followed by the
    // date-code field of kFormulaWidth.
    return FixWidth(text, kEntryTextWidth) + FixWidth(code, kFormulaWidth);
}

// The largest instance of `text` on a page (a day number of the main grid, not of a mini).
std::optional<QRectF> largest(const QList<test::PdfWord>& words, const QString& text)
{
    // Among exact matches, keeps the box with the greatest height, and a tie keeps the first one
    // found. Returns nothing when the text is absent, which the caller turns into a failed
    // assertion.
    std::optional<QRectF> best;
    for (const test::PdfWord& w : words)
        if (w.text == text && (!best || w.box.height() > best->height()))
            best = w.box;
    return best;
}

TEST(CliPdf, ARangeOfMonthsIsFilledFromTheStoreInTheRightCells)
{
    QTemporaryDir dir;
    const QString design =
        writeDocument(dir, QStringLiteral("design"), 11, 2027, loFullCalendar, "Leaves");
    // The checks below expect Rent in the cell of the 15th on every page, and Leapday only on the
    // February 2028 page.
    const QString store = dir.filePath(QStringLiteral("QVRECUR.DAX"));
    QString error;
    ASSERT_TRUE(WriteStoreFile(store,
                               {storeLine(QStringLiteral("Rent"), QStringLiteral("@0015")),
                                storeLine(QStringLiteral("Leapday"), QStringLiteral("@0229"))},
                               &error))
        << error.toStdString();
    // Each range gives a --from month (or none), a page count, and the titles expected on its
    // first and last page. The third range covers two whole years, 2027 and 2028.
    const struct
    {
        const char* from; // empty: the design's own month
        int months;
        QStringList titles; // first and last page
    } ranges[] = {
        {"", 3, {"November 2027", "January 2028"}},         // across a year end
        {"2028-02", 1, {"February 2028", "February 2028"}}, // one month, a leap year's February
        {"2027-01", 24, {"January 2027", "December 2028"}},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::string(r.from) + " " + std::to_string(r.months));
        // All ranges write to the same path. The page-count check against r.months confirms that
        // each run replaced the previous PDF.
        const QString out = dir.filePath(QStringLiteral("year.pdf"));
        QStringList args{QStringLiteral("pdf"),      design,
                         QStringLiteral("-o"),       out,
                         QStringLiteral("--months"), QString::number(r.months),
                         QStringLiteral("--recur"),  store};
        // An empty from string means no --from option is passed, so the run starts at the design's
        // own month, November 2027.
        if (*r.from)
            args << QStringLiteral("--from") << QString::fromLatin1(r.from);
        const CliResult res = RunCli(args);
        ASSERT_EQ(res.status, 0) << res.err.toStdString();
        // The output has one page for each month requested, whatever month the design itself
        // holds.
        ASSERT_EQ(PdfPageSizes(out).size(), r.months);
        EXPECT_TRUE(PdfWords(out, 1).contains(r.titles[0]));
        EXPECT_TRUE(PdfWords(out, r.months).contains(r.titles[1]));
        for (int p = 1; p <= r.months; ++p) {
            SCOPED_TRACE(p);
            const QString words = PdfWords(out, p);
            EXPECT_TRUE(words.contains(QStringLiteral("Label of design")));
            // The design's own note must appear exactly on the November 2027 page, whenever that
            // month is inside the range.
            EXPECT_EQ(words.contains(QStringLiteral("Leaves")),
                      words.contains(QStringLiteral("November 2027")));
            EXPECT_EQ(words.contains(QStringLiteral("Leapday")),
                      words.contains(QStringLiteral("February 2028")));
            // "Rent" lies in the cell of the 15th: below its day number, left of it, within
            // one cell.
            const QList<test::PdfWord> boxes = test::PdfWordBoxes(out, p);
            const auto rent = largest(boxes, QStringLiteral("Rent"));
            const auto day = largest(boxes, QStringLiteral("15"));
            ASSERT_TRUE(rent && day);
            // In these boxes a greater top means lower on the page. The limits of 60 and 110 keep
            // Rent within one cell's height below the 15 and one cell's width to its left.
            EXPECT_GT(rent->top(), day->top());
            EXPECT_LT(rent->top() - day->top(), 60);
            EXPECT_LT(rent->left(), day->left());
            EXPECT_LT(day->right() - rent->left(), 110);
        }
    }
}

TEST(CliPdf, EventFilesFillTheirDaysAndABadFileWritesNothing)
{
    QTemporaryDir dir;
    const QString design =
        writeDocument(dir, QStringLiteral("design"), 11, 2027, loFullCalendar, "Leaves");
    const QString ics = dir.filePath(QStringLiteral("family.ics"));
    {
        QFile f(ics);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The calendar holds a yearly all-day event on 24 November, a timed event at 09:30 on 1
        // December, and a cancelled event on 2 December that must not be printed.
        f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
                "BEGIN:VEVENT\r\nUID:a@x\r\nDTSTART;VALUE=DATE:20271124\r\n"
                "DTEND;VALUE=DATE:20271125\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Grandma\r\n"
                "END:VEVENT\r\n"
                "BEGIN:VEVENT\r\nUID:b@x\r\nDTSTART:20271201T093000\r\n"
                "DTEND:20271201T100000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
                "BEGIN:VEVENT\r\nUID:c@x\r\nDTSTART:20271202T093000\r\nSUMMARY:Skipped\r\n"
                "STATUS:CANCELLED\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    const QString out = dir.filePath(QStringLiteral("events.pdf"));
    const CliResult r =
        RunCli({QStringLiteral("pdf"), design, QStringLiteral("-o"), out,
                QStringLiteral("--months"), QStringLiteral("3"), QStringLiteral("--events"), ics});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ASSERT_EQ(PdfPageSizes(out).size(), 3);
    // Starting from November 2027, the pages are November, December and January. The yearly event
    // does not fall in January, and the timed event is printed with its start time before its
    // summary.
    EXPECT_TRUE(PdfWords(out, 1).contains(QStringLiteral("Grandma")));
    EXPECT_TRUE(PdfWords(out, 2).contains(QStringLiteral("09:30 Dentist")));
    EXPECT_FALSE(PdfWords(out).contains(QStringLiteral("Skipped")));
    EXPECT_FALSE(PdfWords(out, 3).contains(QStringLiteral("Grandma")));

    const QString bad = dir.filePath(QStringLiteral("notes.ics"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This file has a calendar-style name but no calendar content. Given as a second document,
        // it must fail the whole run with status 1, the file named on standard error, and no PDF
        // created.
        f.write("just some notes\n");
    }
    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    const CliResult b = RunCli({QStringLiteral("pdf"), design, bad, QStringLiteral("-o"), none});
    EXPECT_EQ(b.status, 1);
    EXPECT_TRUE(QString::fromUtf8(b.err).contains(QStringLiteral("notes.ics")))
        << b.err.toStdString();
    EXPECT_FALSE(QFile::exists(none));
}

TEST(CliPdf, HolidaysOfACountryOrRegionFillTheirDaysInTheChosenLanguage)
{
    QTemporaryDir dir;
    const QString design =
        writeDocument(dir, QStringLiteral("design"), 12, 2027, loFullCalendar, "Own");
    const QString out = dir.filePath(QStringLiteral("holidays.pdf"));
    // December 2027 and January 2028 in Bavaria, names in German: Epiphany is a holiday of
    // the region, not of the nation.
    const CliResult r = RunCli({QStringLiteral("pdf"), design, QStringLiteral("-o"), out,
                                QStringLiteral("--months"), QStringLiteral("2"),
                                QStringLiteral("--holidays"), QStringLiteral("de-by"),
                                QStringLiteral("--holiday-names"), QStringLiteral("local")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString december = PdfWords(out, 1);
    const QString january = PdfWords(out, 2);
    EXPECT_TRUE(december.contains(QStringLiteral("Weihnachtstag"))) << december.toStdString();
    EXPECT_TRUE(january.contains(QStringLiteral("Neujahr"))) << january.toStdString();
    EXPECT_TRUE(january.contains(QStringLiteral("Drei"))) << january.toStdString();

    // An unknown country or region is named; nothing is written.
    for (const QString& code : {QStringLiteral("XX"), QStringLiteral("DE-ZZ")}) {
        // Both codes use the same output name, so checking that it never exists shows that neither
        // run wrote a file.
        const QString none = dir.filePath(QStringLiteral("none.pdf"));
        const CliResult b = RunCli({QStringLiteral("pdf"), design, QStringLiteral("-o"), none,
                                    QStringLiteral("--holidays"), code});
        EXPECT_EQ(b.status, 1) << code.toStdString();
        // The error must contain the part after the last dash. For "XX" that is the whole country
        // code; for DE-ZZ it is only "ZZ", so a known country with an unknown region names the
        // region.
        EXPECT_TRUE(QString::fromUtf8(b.err).contains(code.section(u'-', -1)))
            << b.err.toStdString();
        EXPECT_FALSE(QFile::exists(none));
    }
}

TEST(CliPdf, AFloatingCalendarMovesWithThePageAndTheUserTitleStaysWithItsMonth)
{
    QTemporaryDir dir;
    RegisterFlatCalendarClasses();
    TCalendarPanel32 page;
    page.ResetToDefaults(QDate(2027, 11, 1));
    page.SetUserTitle(QStringLiteral("Our November"));
    QObject owner;
    auto* cal = new TGFlatCalendar(&owner);
    cal->Loaded();
    cal->SetParent(&page);
    cal->SetBounds(320, 600, 200, 160);
    cal->SetShowYear(true);
    cal->SetYear(2028);
    cal->SetMonth(3); // four months after the page's
    page.HookObject(cal);
    const QString design = dir.filePath(QStringLiteral("cal.qvf"));
    page.SaveDocument(design);
    const QString out = dir.filePath(QStringLiteral("cal.pdf"));
    const CliResult r = RunCli({QStringLiteral("pdf"), design, QStringLiteral("-o"), out,
                                QStringLiteral("--months"), QStringLiteral("3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The page starts at November 2027 and the floating calendar at March 2028. Each later page
    // moves both forward one month, so the calendar shows March, April and May 2028.
    const char* shown[] = {"March 2028", "April 2028", "May 2028"};
    // The user title replaces the generated title only in its own month, November; the later pages
    // show the "Month Year" title.
    const char* titles[] = {"Our November", "December 2027", "January 2028"};
    for (int p = 1; p <= 3; ++p) {
        const QString words = PdfWords(out, p);
        EXPECT_TRUE(words.contains(QLatin1String(shown[p - 1]))) << p;
        EXPECT_TRUE(words.contains(QLatin1String(titles[p - 1]))) << p;
        EXPECT_EQ(words.contains(QStringLiteral("Our November")), p == 1) << p;
    }
}

TEST(CliPdf, AStoreThatCannotBeReadIsSaidAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString design =
        writeDocument(dir, QStringLiteral("design"), 11, 2027, loFullCalendar, "Leaves");
    const QString damaged = dir.filePath(QStringLiteral("damaged.DAX"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These bytes hold NULs and a 0xff, so this case covers a damaged store, next to the
        // missing one in the loop below.
        f.write(QByteArray(3, '\0') + "binary" + char(0xff));
    }
    for (const QString& store : {dir.filePath(QStringLiteral("missing.DAX")), damaged}) {
        const QString out = dir.filePath(QStringLiteral("none.pdf"));
        const CliResult r = RunCli({QStringLiteral("pdf"), design, QStringLiteral("-o"), out,
                                    QStringLiteral("--recur"), store});
        EXPECT_EQ(r.status, 1) << store.toStdString();
        // Only the file name has to appear in the message, not the full path.
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QFileInfo(store).fileName()))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    const CliResult bad = RunCli({QStringLiteral("pdf"), design, QStringLiteral("-o"),
                                  dir.filePath(QStringLiteral("x.pdf")), QStringLiteral("--from"),
                                  QStringLiteral("2027-13")});
    // Month 13 is not a valid --from value. That is an argument error, which gives status 2 rather
    // than the 1 used for input that cannot be read.
    EXPECT_EQ(bad.status, 2);
}

TEST(CliPdf, ADocumentThatCannotBeReadLeavesTheOutputUntouched)
{
    QTemporaryDir dir;
    const QString good =
        writeDocument(dir, QStringLiteral("good"), 5, 2027, loFullCalendar, "Fine");
    const QByteArray bytes = readFile(good);
    // Cut in the cells, and cut in the object list after the calendar part.
    auto cut = [&](const QString& name, qsizetype size) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(size));
        return path;
    };
    // Both files keep a valid prefix of the good document, so the reader meets a plausible start
    // and fails only where the bytes stop.
    const QString damaged = cut(QStringLiteral("damaged.qvf"), bytes.size() / 3);
    const QString noObjects = cut(QStringLiteral("objects.qvf"), bytes.size() - 12);
    const QString out = dir.filePath(QStringLiteral("keep.pdf"));
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the previous file");
    }
    for (const QString& bad : {damaged, noObjects, dir.filePath(QStringLiteral("missing.qvf"))}) {
        // The good document comes first, so a failure on the second must still discard the page
        // already prepared and leave the old output as it was.
        const CliResult r = RunCli({QStringLiteral("pdf"), good, bad, QStringLiteral("-o"), out});
        EXPECT_EQ(r.status, 1) << bad.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        const QString err = QString::fromUtf8(r.err);
        EXPECT_TRUE(err.startsWith(QStringLiteral("orvanel-cli pdf: cannot read \"") + bad))
            << err.toStdString();
        // The fixed prefix is 30 characters long. The trimmed message must therefore carry more
        // than five characters beyond the prefix and the path, which leaves room for the reader's
        // own reason.
        EXPECT_GT(err.trimmed().size(), bad.size() + 35) << "the reader's message follows";
        EXPECT_EQ(readFile(out), QByteArray("the previous file"));
    }
}

TEST(CliPdf, AWriteThatFailsLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString doc = writeDocument(dir, QStringLiteral("doc"), 5, 2027, loFullCalendar, "Fine");
    const QString out = dir.filePath(QStringLiteral("keep.pdf"));
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the previous file");
    }
    // The program cannot write files larger than 4 KiB, as on a full disk.
    const CliResult r = RunCli({QStringLiteral("pdf"), doc, QStringLiteral("-o"), out},
                               [] { orv::test::FileSizeLimit::ApplyForGood(4096); });
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        QString::fromUtf8(r.err).startsWith(QStringLiteral("orvanel-cli pdf: Cannot write file")))
        << r.err.toStdString();
    EXPECT_EQ(readFile(out), QByteArray("the previous file"));
    // Only the document and keep.pdf may remain, so any partly written temporary output must have
    // been removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

TEST(CliPdf, WrongArgumentsAndAnUnwritableOutputAreRefused)
{
    QTemporaryDir dir;
    const QString doc = writeDocument(dir, QStringLiteral("doc"), 5, 2027, loFullCalendar, "Fine");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    // A missing -o, a missing document, a non-PDF extension, zero months and an unknown option are
    // usage errors with status 2. An output inside a folder that does not exist is a write failure
    // with status 1.
    const struct
    {
        QStringList args;
        int status;
    } cases[] = {
        {{QStringLiteral("pdf"), doc}, 2},
        {{QStringLiteral("pdf"), QStringLiteral("-o"), pdf}, 2},
        {{QStringLiteral("pdf"), doc, QStringLiteral("-o"), dir.filePath("out.png")}, 2},
        {{QStringLiteral("pdf"), doc, QStringLiteral("-o"), pdf, QStringLiteral("--months"),
          QStringLiteral("0")},
         2},
        {{QStringLiteral("pdf"), doc, QStringLiteral("-o"), pdf, QStringLiteral("--pages")}, 2},
        {{QStringLiteral("pdf"), doc, QStringLiteral("-o"), dir.filePath("no/such/out.pdf")}, 1},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        // No case may create out.pdf, including the last one, whose output path lies elsewhere.
        EXPECT_FALSE(QFile::exists(pdf)) << c.args.join(' ').toStdString();
    }
}
