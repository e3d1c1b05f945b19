// orvanel-cli recur on a store written as other installations write it (CR LF,
// Windows-1252, keyword lines of their own length, a line converted from the old format).
#include "tests/support/cli.h"
#include "tests/support/testdata.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orv::test::CliResult;
using orv::test::RunCli;

namespace {

QString store()
{
    // Every test reads this one store, so its nine lines fix the expected list in the first test.
    return orv::test::DataPath("recurring/QVRECUR.DAX");
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CliRecur, EveryLineOfTheStoreForAMonth)
{
    const CliResult r = RunCli({"recur", store(), "--year", "2018", "--month", "3"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The key order is part of the format.
    EXPECT_TRUE(r.out.startsWith(R"x({"entries":[{"line":1,"display":"Anna's birthday (12th of )x"
                                 R"x(March)","belongs":true,"days":[12]},{"line":2,)x"))
        << r.out.toStdString();
    const QJsonArray entries = QJsonDocument::fromJson(r.out).object()["entries"].toArray();
    struct Expected
    {
        QString display;
        bool belongs;
        QJsonArray days;
    };
    // Two lines are shown with their blanks kept up to 120 characters: "Easter" is 6 + 114 and
    // "Palm Sunday" is 11 + 109.
    const QString padded = QString(120, u' ');
    // belongs and days are separate: "Loose note" belongs with no days, while Gym on Mon,Fri gives
    // nine dates in March 2018, starting with Friday the 2nd.
    const Expected expected[] = {
        {"Anna's birthday (12th of March)", true, {12}},
        {QString("Easter") + padded.left(114), false, {}}, // Easter 2018 is in April
        {"Gym (Mon,Fri)", true, {2, 5, 9, 12, 16, 19, 23, 26, 30}},
        {"Thanksgiving Day (4th Thu of November)", false, {}},
        {QString::fromUtf8("Café Zoë (15th of Each Month)"), true, {15}},
        {"Rent (1st of Each Month)", true, {1}},
        {"Loose note", true, {}},
        {QString("Palm Sunday") + padded.left(109), true, {25}},
        {"Broken ()", false, {}},
    };
    ASSERT_EQ(entries.size(), int(std::size(expected)));
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject e = entries[i].toObject();
        // line counts from 1, in store order.
        EXPECT_EQ(e["line"].toInt(), i + 1);
        EXPECT_EQ(e["display"].toString(), expected[i].display) << i;
        EXPECT_EQ(e["belongs"].toBool(), expected[i].belongs) << i;
        EXPECT_EQ(e["days"].toArray(), expected[i].days) << i;
    }
}

TEST(CliRecur, ConvertWritesTheNewStoreAndKeepsItsInput)
{
    QTemporaryDir dir;
    const QString oldPath = dir.filePath("OLD.DAT");
    ASSERT_TRUE(QFile::copy(orv::test::DataPath("recurring/QVRECUR.DAT"), oldPath));
    const QString newPath = dir.filePath("NEW.DAX");
    const CliResult r = RunCli({"recur", "--convert", oldPath, newPath});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(QFile::exists(oldPath));
    const QByteArray bytes = readAll(newPath);
    // The new store has three records of 133 bytes each: 120 bytes of text, then 13 bytes of code,
    // blanks and CR LF, as bytes.mid(120, 13) shows.
    EXPECT_EQ(bytes.size(), 3 * 133);
    EXPECT_TRUE(bytes.startsWith("Anna's birthday "));
    EXPECT_EQ(bytes.mid(120, 13), QByteArray("@0312      \r\n"));
    // The second record starts at byte 133 and keeps the ë as the single Windows-1252 byte 0xEB.
    EXPECT_EQ(bytes.mid(133, 19), QByteArray("Christmas at Zo\xEB's "));

    // Listing December 1999 shows that the converted store reads back, with its Windows-1252 text
    // decoded to the expected Unicode.
    const CliResult month = RunCli({"recur", newPath, "--year", "1999", "--month", "12"});
    ASSERT_EQ(month.status, 0);
    const QJsonArray entries = QJsonDocument::fromJson(month.out).object()["entries"].toArray();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[1].toObject()["display"].toString(),
              QString::fromUtf8("Christmas at Zoë's (25th of December)"));
    EXPECT_EQ(entries[1].toObject()["days"].toArray(), QJsonArray({25}));
}

TEST(CliRecur, ErrorsGoToStandardErrorWithStatusOne)
{
    QTemporaryDir dir;
    const QString binary = dir.filePath("binary.dax");
    QFile f(binary);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
    f.close();
    const QList<QStringList> cases = {
        {"recur", dir.filePath("missing.dax"), "--year", "2000", "--month", "1"},
        {"recur", binary, "--year", "2000", "--month", "1"},
        {"recur", "--convert", dir.filePath("missing.dat"), dir.filePath("x.dax")},
        {"recur", "--convert", binary, dir.filePath("x.dax")},
    };
    for (const QStringList& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
        // Each failure writes exactly one line to standard error.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
    // Neither failed conversion leaves x.dax behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.dax")));
    // --year without --month is a usage error with status 2, unlike the status 1 for input that
    // cannot be read.
    EXPECT_EQ(RunCli({"recur", store(), "--year", "2000"}).status, 2);
}
