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
    // Resolves a file name under the "images/" folder of the test data.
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
        {"icon.ico", R"({"kind":"ifkICO","width":9,"height":6})"},
        {"photo.ref.png", R"({"kind":"ifkPNG","width":16,"height":16})"},
    };
    // Each file is converted to PNG. Standard output must be exactly one JSON object with the kind
    // and size, and the pixels must match a reference image.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CliResult r = RunCli({"image", image(c.file), "-o", out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), QByteArray(c.json));
        // The reference name is the part before the first dot plus ".ref.png". "tga24-rle.tga"
        // gives "tga24-rle.ref.png", and "photo.ref.png" gives "photo", so that case compares
        // against its own input.
        const QString ref = QString::fromLatin1(c.file).section(QLatin1Char('.'), 0, 0);
        const QImage expected(image(qPrintable(ref + ".ref.png")));
        // Both images are converted to RGB32 before comparing, so a difference in storage format,
        // such as indexed or alpha, does not count; only the colour values do.
        EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(CliImage, MetafilesAreDrawnAtTheirSizeAndNamedByKind)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.png"));
    const struct
    {
        const char* file;
        const char* json;
        QPoint red; // a point of the red shape
    } cases[] = {
        {"shapes.wmf", R"({"kind":"ifkWMF","width":200,"height":100})", {35, 60}},
        {"shapes.emf", R"({"kind":"ifkEMF","width":200,"height":100})", {35, 50}},
        {"flower.svg", R"({"kind":"ifkSVG","width":300,"height":150})", {70, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CliResult r = RunCli({"image", image(c.file), "-o", out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), QByteArray(c.json));
        const QImage drawn(out);
        // A single point is checked: it counts as red when its red channel is above 200 and its
        // green channel below 100.
        const QRgb red = drawn.pixel(c.red);
        EXPECT_GT(qRed(red), 200);
        EXPECT_LT(qGreen(red), 100);
    }
}

// The converter of enhanced metafiles calls fontconfig's FcFini; every program that converts
// them must define the harmless stand-in so that the call binds to it.
TEST(CliImage, ProgramsBindTheConvertersFontconfigShutdownToTheirStandIn)
{
    for (const char* program : {ORV_CLI_PATH, ORV_PROGRAM_PATH, ORV_FUZZ_EMF_PATH}) {
        SCOPED_TRACE(program);
        QProcess nm;
        // nm -D --defined-only lists only the dynamic symbols a program defines itself. A line " T
        // FcFini" means the function is in its code section and exported.
        nm.start(QStringLiteral("nm"), {"-D", "--defined-only", QString::fromLocal8Bit(program)});
        ASSERT_TRUE(nm.waitForFinished(60000));
        ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
        const QByteArray symbols = nm.readAllStandardOutput();
        EXPECT_TRUE(symbols.contains(" T FcFini\n")) << "FcFini is not exported";
    }
}

TEST(CliImage, UnreadableFileGivesTheReason)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.png"));
    // A photo under the name of a PNG file.
    const QString fake = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(QFile::copy(image("photo.jpg"), fake));
    // The inputs are a missing file, a text file, and a JPEG under a .png name. Each must fail
    // with a "cannot read" reason and write no output.
    for (const QString& file : {image("missing.bmp"), image("README.md"), fake}) {
        SCOPED_TRACE(file.toStdString());
        const CliResult r = RunCli({"image", file, "-o", out});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("cannot read")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(RunCli({"image", image("gif.gif")}).status, 2); // no -o
}
