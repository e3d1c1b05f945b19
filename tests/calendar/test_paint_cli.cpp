// orvanel-cli render and layout --cells: the pictures and rectangles of a painted page.
#include "calendar/calpanel32.h"
#include "tests/support/cli.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;

using orv::test::CliResult;
using orv::test::RunCli;

namespace {

// Builds the [left, top, right, bottom] array that the layout output uses for each rectangle, so
// one EXPECT_EQ compares a whole rectangle.
QJsonArray ltrb(int l, int t, int r, int b)
{
    return QJsonArray{l, t, r, b};
}

} // namespace

TEST(CliRender, LayoutCellsAfterOnePainting)
{
    // Layout 3 with half-inch margins for December 1997; the cell, title and header values below
    // are checked the same way in the page painting tests.
    const CliResult r = RunCli({"layout", "--layout", "3", "--margins", "0.5,0.5,0.5,0.5",
                                "--month", "12", "--year", "1997", "--cells"});
    // Stops before parsing when the command fails, and prints its stderr as the failure message.
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Malformed output gives a null document, so object() is empty and every later lookup fails
    // its check without crashing.
    const QJsonObject j = QJsonDocument::fromJson(r.out).object();
    const QStringList keys = j.keys();
    // Only the presence of calendarRect is checked here, not its value.
    EXPECT_TRUE(keys.contains("calendarRect"));
    EXPECT_EQ(j["titleRect"].toArray(), ltrb(50, 51, 1005, 172));
    EXPECT_EQ(j["headersRect"].toArray(), ltrb(50, 196, 1005, 227));
    const QJsonArray cells = j["cells"].toArray();
    // 42 cells are the 6 rows by 7 columns of the month grid.
    ASSERT_EQ(cells.size(), 42);
    const QJsonObject first = cells[0].toObject();
    // Cell indexes count from 1, so cells[0] carries index 1.
    EXPECT_EQ(first["index"].toInt(), 1);
    // Day 0 marks a cell outside the month: with Sunday first, the Monday 1st lands in the second
    // cell.
    EXPECT_EQ(first["day"].toInt(), 0);
    EXPECT_EQ(first["rTotal"].toArray(), ltrb(55, 228, 180, 315));
    const QJsonObject second = cells[1].toObject();
    EXPECT_EQ(second["day"].toInt(), 1); // December 1997 starts on a Monday
    // cells[41] is cell 42, the bottom right corner of the grid.
    EXPECT_EQ(cells[41].toObject()["rTotal"].toArray(), ltrb(871, 673, 996, 760));
    // The key order is part of the format: the painted rectangles come last.
    const QByteArray out = r.out;
    // QJsonObject keeps its keys sorted, so the written order can only be checked on the raw
    // bytes; indexOf finds each key's first occurrence.
    EXPECT_LT(out.indexOf("\"miniFontSizes\""), out.indexOf("\"titleRect\""));
    EXPECT_LT(out.indexOf("\"headersRect\""), out.indexOf("\"cells\""));
    // The first "index" and "day" both belong to the first cell, so this checks the key order
    // inside a cell.
    EXPECT_LT(out.indexOf("\"index\""), out.indexOf("\"day\""));
    EXPECT_LT(out.indexOf("\"rTotal\""), out.indexOf("\"rFree\""));
}

TEST(CliRender, PicturesEqualThePagesExport)
{
    QTemporaryDir dir;
    // Each case carries the zoom twice: as text for the command line and as a float for the panel.
    const struct
    {
        const char* file;
        const char* layout;
        const char* zoom;
        float z;
    } cases[] = {
        {"page.png", "3", "1", 1.0f},
        {"sheet.bmp", "17", "0.6", 0.6f},
        {"week.png", "19", "0.6", 0.6f},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        const CliResult r = RunCli({"render", "-o", path, "--layout", c.layout, "--month", "1",
                                    "--year", "1998", "--zoom", c.zoom});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // QImage picks its decoder from the file, so a null image means the PNG or BMP is missing
        // or unreadable.
        const QImage written(path);
        ASSERT_FALSE(written.isNull()) << c.file;

        TCalendarPanel32 page;
        page.SetCalendarLayout(TCalendarLayout(QByteArray(c.layout).toInt()));
        page.SetMainCalMonth(1);
        page.SetMainCalYear(1998);
        page.SetZoom(c.z);
        const QImage expected = page.RenderToBitmap();
        EXPECT_EQ(written.size(), expected.size()) << c.file;
        // Both images are brought to one pixel format before the compare, so only the pixel values
        // can differ.
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected) << c.file;
        const QJsonObject j = QJsonDocument::fromJson(r.out).object();
        // render also prints JSON whose size is [width, height] of the written picture.
        EXPECT_EQ(j["size"].toArray(), QJsonArray({expected.width(), expected.height()}));
    }
}

// Status 2 is for bad arguments (no -o, an unsupported extension, a zoom of 0 or not a number, an
// unknown option), status 1 for failures while running (a folder that does not exist, a missing
// document).
TEST(CliRender, BadArgumentsAndFailuresAreReported)
{
    QTemporaryDir dir;
    const struct
    {
        QStringList args;
        int status;
    } cases[] = {
        {{"render"}, 2},
        {{"render", "-o", dir.filePath("x.gif")}, 2},
        {{"render", "-o", dir.filePath("x.png"), "--zoom", "0"}, 2},
        {{"render", "-o", dir.filePath("x.png"), "--zoom", "big"}, 2},
        {{"render", "-o", dir.filePath("x.png"), "--bogus"}, 2},
        {{"render", "-o", dir.filePath("no/such/folder/x.png")}, 1},
        {{"render", dir.filePath("missing.qvf"), "-o", dir.filePath("x.png")}, 1},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        // Every failure reports exactly one line on stderr.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}
