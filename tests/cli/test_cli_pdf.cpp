// orvanel-cli pdf: documents printed into one PDF file, in order, one page each or a run of
// months each; damaged documents and wrong arguments leave an existing file untouched.
#include "calendar/calpanel32.h"
#include "calendar/calrules.h"
#include "calendar/names.h"
#include "objects/label/tgplabel.h"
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
    for (int m = 1; m <= 12; ++m)
        page.SetMonthName(m, n.months[size_t(m - 1)]);
    for (int d = 1; d <= 7; ++d)
        page.SetDayName(d, n.days[size_t(d - 1)]);
    page.SetCalendarLayout(layout);
    page.SetMainCalMonth(month);
    page.SetMainCalYear(year);
    const int cell = 10 + FirstPosition(year, month, page.StartOfWeek()) - 1;
    page.SetCellRtf(cell, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + noteText + "}");
    QObject owner;
    auto* label = new TGPLabel(&owner);
    label->Loaded();
    label->SetParent(&page);
    label->SetBounds(300, 10, 150, 30);
    page.HookObject(label);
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
    const CliResult r = RunCli({QStringLiteral("pdf"), july, march, QStringLiteral("-o"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o[QStringLiteral("file")].toString(), out);
    EXPECT_EQ(o[QStringLiteral("pages")].toInt(), 2);
    EXPECT_EQ(o[QStringLiteral("bytes")].toInt(), readFile(out).size());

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
    EXPECT_FALSE(second.contains(QStringLiteral("Summer trip")));
}

TEST(CliPdf, MonthsGivesARunOfPagesPerDocumentWithNotesOnlyOnTheFirst)
{
    QTemporaryDir dir;
    const QString nov =
        writeDocument(dir, QStringLiteral("nov"), 11, 2027, loFullCalendar, "Leaves");
    const QString feb = writeDocument(dir, QStringLiteral("feb"), 2, 2028, loFullCalendar, "Snow");
    const QString out = dir.filePath(QStringLiteral("run.pdf"));
    const CliResult r = RunCli({QStringLiteral("pdf"), nov, feb, QStringLiteral("-o"), out,
                                QStringLiteral("--months"), QStringLiteral("3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ASSERT_EQ(PdfPageSizes(out).size(), 6);
    const char* titles[] = {"November 2027", "December 2027", "January 2028",
                            "February 2028", "March 2028",    "April 2028"};
    for (int p = 1; p <= 6; ++p) {
        const QString words = PdfWords(out, p);
        EXPECT_TRUE(words.contains(QLatin1String(titles[p - 1]))) << p;
        EXPECT_EQ(words.contains(QStringLiteral("Leaves")), p == 1) << p;
        EXPECT_EQ(words.contains(QStringLiteral("Snow")), p == 4) << p;
        // The objects stay on every page of their document.
        EXPECT_TRUE(words.contains(p <= 3 ? QStringLiteral("Label of nov")
                                          : QStringLiteral("Label of feb")))
            << p;
    }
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
    const QString damaged = cut(QStringLiteral("damaged.qvf"), bytes.size() / 3);
    const QString noObjects = cut(QStringLiteral("objects.qvf"), bytes.size() - 12);
    const QString out = dir.filePath(QStringLiteral("keep.pdf"));
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the previous file");
    }
    for (const QString& bad : {damaged, noObjects, dir.filePath(QStringLiteral("missing.qvf"))}) {
        const CliResult r = RunCli({QStringLiteral("pdf"), good, bad, QStringLiteral("-o"), out});
        EXPECT_EQ(r.status, 1) << bad.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        const QString err = QString::fromUtf8(r.err);
        EXPECT_TRUE(err.startsWith(QStringLiteral("orvanel-cli pdf: cannot read \"") + bad))
            << err.toStdString();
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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

TEST(CliPdf, WrongArgumentsAndAnUnwritableOutputAreRefused)
{
    QTemporaryDir dir;
    const QString doc = writeDocument(dir, QStringLiteral("doc"), 5, 2027, loFullCalendar, "Fine");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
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
        EXPECT_FALSE(QFile::exists(pdf)) << c.args.join(' ').toStdString();
    }
}
