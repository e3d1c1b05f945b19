/*
 * Runs the command-line "icons" command on icon libraries written in a temporary directory and
 * checks its output. It checks the JSON listing, the PNG files it writes, and the exit status and
 * messages for damaged and missing files. writeFile stores the fixture bytes, and RunCli starts
 * the tool and returns its status, standard output and standard error.
 */
#include "iconlib/iconlibrary.h"
#include "tests/iconlib/icon_fixtures.h"
#include "tests/support/cli.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::testing;

using orv::test::CliResult;
using orv::test::RunCli;

namespace {

// ASSERT inside this void helper returns only from the helper; the failure is recorded, but the
// calling test carries on.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(IconCli, ListsIconsInFileOrderAndWritesEveryImage)
{
    QTemporaryDir dir;
    const QImage soft = IconPattern(16, 16, 40, true, true, 1);
    const QImage masked = IconPattern(12, 10, 3, true, false, 2);
    const QImage big = IconPattern(48, 48, 90, true, true, 3);
    // Two icons: the first holds a 32-bit and a 4-bit image, the second one PNG image.
    QList<IconResourceImages> icons(2);
    icons[0].images = {EncodeIconImage(soft, 32), EncodeIconImage(masked, 4)};
    icons[1].images = {EncodeIconImagePng(big)};
    const QString lib = dir.filePath("two.icl");
    writeFile(lib, NeBytes(icons));

    const CliResult r = RunCli({"icons", lib, "--png-dir", dir.filePath("png")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Icons and images appear in stored order; the PNG image is listed as 32 bits per pixel.
    EXPECT_EQ(r.out, "{\"count\":2,\"icons\":["
                     "{\"images\":[{\"width\":16,\"height\":16,\"bpp\":32},"
                     "{\"width\":12,\"height\":10,\"bpp\":4}]},"
                     "{\"images\":[{\"width\":48,\"height\":48,\"bpp\":32}]}]}\n");
    // Each file name is built from icon index, width x height and bit depth. The expected pixels
    // are what a reader gives at that depth: a mask for 4 bits, the alpha as stored for 32 bits
    // and PNG.
    const struct
    {
        const char* file;
        QImage expected;
    } pngs[] = {
        {"0_16x16_32.png", ExpectedIconPixels(soft, 32)},
        {"0_12x10_4.png", ExpectedIconPixels(masked, 4)},
        {"1_48x48_32.png", ExpectedIconPixels(big, 0)},
    };
    // Exactly one file per stored image.
    EXPECT_EQ(QDir(dir.filePath("png")).entryList(QDir::Files).size(), 3);
    for (const auto& p : pngs) {
        const QImage written(dir.filePath(QStringLiteral("png/") + p.file));
        EXPECT_EQ(PixelDifference(written.convertToFormat(QImage::Format_ARGB32), p.expected), "")
            << p.file;
    }
}

TEST(IconCli, UnreadableFiles)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.icl");
    QByteArray bytes = NeBytes({{QString(), {EncodeIconImage(IconPattern(16, 16, 2, true), 1)}}});
    // Half the file leaves the structure cut short; the command still succeeds, with zero icons.
    writeFile(damaged, bytes.left(bytes.size() / 2));

    CliResult r = RunCli({"icons", damaged});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{\"count\":0,\"icons\":[]}\n");

    r = RunCli({"icons", dir.filePath("missing.icl")});
    // An unreadable path gives status 1, nothing on standard output, and a message on standard
    // error.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith("orvanel-cli icons: cannot read")) << r.err.toStdString();
}
