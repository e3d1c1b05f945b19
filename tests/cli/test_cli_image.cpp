// orvanel-cli image: the format of its answer, the pixels it writes, and its refusals.
#include "tests/support/cli.h"
#include "tests/support/testdata.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orv::test::CliResult;
using orv::test::RunCli;

namespace {

QString image(const char* name)
{
    return orv::test::DataPath(QStringLiteral("images/") + QLatin1String(name));
}

} // namespace

TEST(CliImage, WritesThePixelsAndTellsKindAndSize)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.png"));
    const struct
    {
        const char* file;
        const char* json;
    } cases[] = {
        {"pcx24.pcx", R"({"kind":"ifkPCX","width":7,"height":5})"},
        {"pattern.rle", R"({"kind":"ifkRLE","width":7,"height":5})"},
        {"tga24-rle.tga", R"({"kind":"ifkTGA","width":7,"height":5})"},
        {"icon.ico", R"({"kind":"ifkUnknown","width":9,"height":6})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CliResult r = RunCli({"image", image(c.file), "-o", out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), QByteArray(c.json));
        QString ref = QString::fromLatin1(c.file).section(QLatin1Char('.'), 0, 0);
        const QImage expected(image(qPrintable(ref + ".ref.png")));
        EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(CliImage, MetafileIsDrawnAtItsHeaderSize)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.png"));
    const CliResult r = RunCli({"image", image("shapes.wmf"), "-o", out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QByteArray(R"({"kind":"ifkUnknown","width":200,"height":100})"));
    const QImage drawn(out);
    EXPECT_EQ(drawn.pixel(35, 60) | 0xFF000000, qRgb(255, 0, 0));
}

TEST(CliImage, UnreadableFileGivesTheReason)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.png"));
    for (const QString& file :
         {image("missing.bmp"), image("photo.jpg").replace(".jpg", ".ref.png")}) {
        SCOPED_TRACE(file.toStdString());
        const CliResult r = RunCli({"image", file, "-o", out});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("cannot read")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(RunCli({"image", image("gif.gif")}).status, 2); // no -o
}
