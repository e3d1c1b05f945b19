/*
 * Runs the program's rtf command through RunCli and checks its exit status, its error output and
 * what it prints. By default the command prints JSON that lists paragraphs with their alignment
 * and their runs of text with font attributes, and that counts images. With --roundtrip it prints
 * the RTF the engine writes, and reading that output again must give the same dump as the sample.
 * Status 1 marks a missing or non-RTF file and status 2 a missing argument.
 */
#include "tests/richtext/rtf_test_util.h"
#include "tests/support/cli.h"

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

} // namespace

TEST(RtfCli, DumpsParagraphsRunsAndImages)
{
    const CliResult r = RunCli({"rtf", orv::test::SamplePath("oldeditor.rtf")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The raw text is checked here because the parsed QJsonObject keeps its keys sorted and loses
    // the printed order.
    EXPECT_TRUE(r.out.startsWith("{\"paragraphs\":[{\"align\":\"left\",\"runs\":[{\"text\":"))
        << "keys in their documented order: " << r.out.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["images"].toInt(), 3);
    const QJsonArray paras = o["paragraphs"].toArray();
    ASSERT_EQ(paras.size(), 5);
    EXPECT_EQ(paras[1].toObject()["align"].toString(), "center");
    EXPECT_EQ(paras[2].toObject()["align"].toString(), "right");
    const QJsonArray runs = paras[0].toObject()["runs"].toArray();
    // "fett " and "nur fett" have the same look around the bold-italic run, so the runs are
    // plain, bold, bold italic, bold, plain; no two neighbours look alike.
    ASSERT_EQ(runs.size(), 5);
    const QJsonObject bold = runs[1].toObject();
    EXPECT_EQ(bold["text"].toString(), "fett ");
    EXPECT_EQ(bold["font"].toString(), "Arial");
    // The size is a JSON number in points.
    EXPECT_EQ(bold["size"].toDouble(), 10);
    EXPECT_TRUE(bold["bold"].toBool());
    EXPECT_FALSE(bold["italic"].toBool());
    EXPECT_TRUE(runs[2].toObject()["italic"].toBool());
    EXPECT_EQ(paras[1].toObject()["runs"].toArray()[0].toObject()["color"].toString(), "#ff0000");
}

TEST(RtfCli, RoundTripPrintsTheEnginesRtf)
{
    const CliResult r = RunCli({"rtf", "--roundtrip", orv::test::SamplePath("wordprocessor.rtf")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    QTemporaryDir dir;
    const QString path = dir.filePath("again.rtf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r.out);
    f.close();
    const CliResult first = RunCli({"rtf", orv::test::SamplePath("wordprocessor.rtf")});
    const CliResult again = RunCli({"rtf", path});
    // Equal dumps show that the written RTF keeps everything the dump reports.
    EXPECT_EQ(again.out, first.out);
}

TEST(RtfCli, Errors)
{
    QTemporaryDir dir;
    const QString notRtf = dir.filePath("x.rtf");
    QFile f(notRtf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain text");
    f.close();
    EXPECT_EQ(RunCli({"rtf", notRtf}).status, 1);
    EXPECT_EQ(RunCli({"rtf", dir.filePath("missing.rtf")}).status, 1);
    // A missing file argument gives status 2, which is distinct from the status 1 of a file that
    // cannot be read.
    EXPECT_EQ(RunCli({"rtf"}).status, 2);
    const CliResult r = RunCli({"rtf", notRtf});
    EXPECT_TRUE(r.err.contains("not an RTF document"));
}
