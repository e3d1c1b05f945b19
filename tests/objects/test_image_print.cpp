// The image object on paper and in the document's history.
#include "calendar/calpanel32.h"
#include "objects/image/tgimage.h"
#include "pictures/picturefile.h"
#include "print/basereport.h"
#include "surface/history.h"
#include "surface/tmenu.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

TPicture pictureOf(const char* name)
{
    TPictureFile file;
    EXPECT_TRUE(LoadPictureFile(test::DataPath(QStringLiteral("images/") + QLatin1String(name)),
                                &file, nullptr));
    return TPicture::FromFile(file);
}

// The rows of `pdfimages -list` (after its two header lines): one per stored image.
int imageRows(const QString& list)
{
    return std::max(0, int(list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2);
}

QString runTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Prints one image into a PDF of a Letter sheet at 300 dpi, the page's corner at (0.5, 0.5).
QString printToPdf(QTemporaryDir& dir, TGImage& image)
{
    const QString path = dir.filePath(QStringLiteral("image.pdf"));
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    TPagedReport report(&writer);
    report.BeginPage();
    image.PrintTo(&report, 0.5, 0.5);
    EXPECT_TRUE(report.EndJob());
    return path;
}

} // namespace

TEST(ImagePrint, BitmapsAreStoredLosslesslyAndMetafilesStayVector)
{
    RegisterImageClasses();
    QObject owner;
    TCalendarPanel32 page;
    auto* img = new TGImage(&owner);
    img->Loaded();
    page.PlaceObject(img, QRect(96, 96, 192, 96)); // (1, 1) to (3, 2) inches on the page
    img->SetPicture(pictureOf("pcx24.pcx"));

    QTemporaryDir dir;
    const QString pdf = printToPdf(dir, *img);
    const QString list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_EQ(imageRows(list), 1) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("jpeg")));
    const QString prefix = dir.filePath(QStringLiteral("img"));
    runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
    const QImage stored(prefix + QStringLiteral("-000.png"));
    EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), img->Picture().Bitmap());

    // A metafile: no image at all in the PDF, and its shapes where the object lies.
    img->SetPicture(pictureOf("shapes.wmf"));
    img->SetBorderStyle(bsSingle);
    QTemporaryDir dir2;
    const QString vector = printToPdf(dir2, *img);
    EXPECT_EQ(imageRows(runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), vector})),
              0);
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), vector, dir2.filePath(QStringLiteral("sheet"))});
    const QImage sheet(dir2.filePath(QStringLiteral("sheet.png")));
    ASSERT_FALSE(sheet.isNull());
    // The object starts 1.5 inches from the sheet's corner; the red rectangle of the drawing
    // (35, 60 of 200 x 100) lies at about (34, 58) in the 192 x 96 object.
    const QRgb red = sheet.pixel(144 + 34, 144 + 58);
    EXPECT_GT(qRed(red), 200);
    EXPECT_LT(qGreen(red), 60);
    EXPECT_LT(qGray(sheet.pixel(144, 144 + 48)), 100); // the border
}

TEST(ImageHistory, EachMenuItemIsOneStepThatUndoes)
{
    RegisterImageClasses();
    QObject owner;
    TCalendarPanel32 page;
    auto* img = new TGImage(&owner);
    img->Loaded();
    page.PlaceObject(img, QRect(10, 20, 150, 90));
    img->SetPicture(pictureOf("icon.ico"));
    page.MarkSaved();
    const int before = page.History().count();
    img->AutoSizeMenuItem()->trigger();
    EXPECT_EQ(img->BoundsRect(), QRect(10, 20, 9, 6));
    EXPECT_EQ(page.History().count(), before + 1);
    img->BorderMenuItem()->trigger();
    EXPECT_EQ(page.History().count(), before + 2);
    page.History().undo();
    EXPECT_EQ(img->BorderStyle(), bsNone);
    page.History().undo();
    EXPECT_FALSE(img->AutoSize());
    EXPECT_TRUE(img->Stretch());
    EXPECT_EQ(img->BoundsRect(), QRect(10, 20, 150, 90));
    EXPECT_FALSE(page.Modified());
    page.History().redo();
    EXPECT_EQ(img->BoundsRect(), QRect(10, 20, 9, 6));
    img->ObjectMenu()->Prepare();
    EXPECT_TRUE(img->AutoSizeMenuItem()->isChecked());
}
