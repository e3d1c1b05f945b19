// The image object: its record, its picture written back byte for byte, the size rules of
// AutoSize and Stretch, its menu, its painting, and the browser flow.
#include "calendar/calpanel32.h"
#include "calendar/caltypes.h"
#include "objects/image/tgimage.h"
#include "pictures/picturefile.h"
#include "surface/history.h"
#include "surface/registry.h"
#include "surface/stream.h"
#include "surface/tmenu.h"
#include "tests/calendar/document_bytes.h"
#include "tests/support/document.h"
#include "tests/support/menus.h"
#include "tests/support/testdata.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

QByteArray fileBytes(const char* name)
{
    QFile f(DataPath(QStringLiteral("images/") + QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TPicture pictureOf(const char* name)
{
    TPictureFile file;
    QString error;
    EXPECT_TRUE(LoadPictureBytes(fileBytes(name), QString::fromLatin1(name), &file, &error))
        << error.toStdString();
    return TPicture::FromFile(file);
}

QByteArray pictureData(const QByteArray& className, const QByteArray& graphic)
{
    QByteArray d;
    d.append(char(className.size())).append(className);
    const quint32 n = quint32(graphic.size());
    d.append(char(n & 0xFF)).append(char((n >> 8) & 0xFF)).append(char((n >> 16) & 0xFF));
    d.append(char(n >> 24)).append(graphic);
    return d;
}

Bytes imageRecord(const QByteArray& name, const QByteArray& data, bool border)
{
    Bytes b;
    b.signature().name("TGImage").name(name);
    b.name("Left").integer(40).name("Top").integer(30).name("Width").integer(150);
    b.name("Height").integer(90);
    b.name("Locked").boolean(false).name("Unselectable").boolean(false);
    b.name("BorderStyle").ident(border ? "bsSingle" : "bsNone");
    if (!data.isEmpty())
        b.name("Picture.Data").binary(data);
    return b.end().end();
}

class ImageObject : public ::testing::Test
{
protected:
    void SetUp() override { RegisterImageClasses(); }
    void TearDown() override { TGImage::BrowseHook = nullptr; }

    void load(const QByteArray& bytes) { test::ReadDocumentBytes(page, bytes, &owner); }
    QByteArray save() const { return test::DocumentBytes(page); }
    TGImage* image(int i) { return qobject_cast<TGImage*>(page.Objects().at(i)); }
    TGImage* placed(const TPicture& picture = TPicture())
    {
        auto* img = new TGImage(&owner);
        img->Loaded();
        page.PlaceObject(img, QRect(10, 20, 150, 90));
        img->SetPicture(picture);
        return img;
    }

    QObject owner;
    TCalendarPanel32 page;
};

} // namespace

TEST_F(ImageObject, DocumentsKeepTheirPicturesByteForByte)
{
    // A bitmap, a Windows metafile with its placeable header, an enhanced metafile, an empty
    // bitmap and a bitmap whose bytes no reader understands: each comes back as it was.
    DocumentSpec spec;
    spec.objects = {
        imageRecord("Component0", pictureData("TBitmap", fileBytes("bmp-rle4.bmp")), false),
        imageRecord("Component1", pictureData("TMetafile", fileBytes("shapes.wmf")), true),
        imageRecord("Component2", pictureData("TMetafile", fileBytes("shapes.emf")), false),
        imageRecord("Component3", pictureData("TBitmap", {}), false),
        imageRecord("Component4", pictureData("TBitmap", "BM not really"), false),
        imageRecord("Component5", {}, true),
    };
    const QByteArray bytes = documentBytes(spec);
    load(bytes);
    ASSERT_EQ(page.Objects().size(), 6);
    EXPECT_TRUE(image(0)->Picture().IsBitmap());
    EXPECT_EQ(image(0)->Picture().Width(), 7);
    EXPECT_TRUE(image(1)->Picture().IsMetafile());
    EXPECT_EQ(image(1)->BorderStyle(), bsSingle);
    EXPECT_EQ(image(2)->Picture().Metafile()->kind(), TMetafile::Kind::Emf);
    EXPECT_TRUE(image(5)->Picture().IsEmpty());
    EXPECT_TRUE(image(0)->Stretch());
    EXPECT_EQ(save().toHex(' '), bytes.toHex(' '));
}

TEST_F(ImageObject, LoadedPicturesAreStoredInTheirClassesFormat)
{
    TGImage* bmp = placed(pictureOf("pcx8.pcx"));
    TGImage* wmf = placed(pictureOf("shapes-nonplaceable.wmf"));
    // A bitmap from any file is stored as a BMP file; a metafile as a placeable one.
    const QByteArray bitmap = bmp->Picture().GraphicBytes();
    EXPECT_EQ(bitmap.mid(4, 2), "BM");
    EXPECT_EQ(bmp->Picture().ClassName(), "TBitmap");
    EXPECT_EQ(wmf->Picture().GraphicBytes().mid(4, 4), QByteArray("\xD7\xCD\xC6\x9A", 4));
    // Written and read again, both pictures are equal to what was written.
    const QByteArray once = save();
    TCalendarPanel32 other;
    QObject otherOwner;
    QBuffer in;
    in.setData(once);
    in.open(QIODevice::ReadOnly);
    other.ReadDocument(&in, &otherOwner);
    ASSERT_EQ(other.Objects().size(), 2);
    const auto* back = qobject_cast<TGImage*>(other.Objects().at(0));
    EXPECT_EQ(back->Picture().Bitmap(), bmp->Picture().Bitmap());
    EXPECT_EQ(qobject_cast<TGImage*>(other.Objects().at(1))->Picture(), wmf->Picture());
}

TEST_F(ImageObject, DamagedPictureDataIsRefused)
{
    const QByteArray bmp = fileBytes("bmp8.bmp");
    QByteArray shortCount = pictureData("TBitmap", bmp);
    shortCount.chop(3); // the count promises more bytes than follow
    for (const QByteArray& data :
         {shortCount, pictureData("TIcon", bmp), QByteArray("\x09TBit", 5)}) {
        TPicture p;
        EXPECT_THROW(p = TPicture::FromData(data), EStreamError);
    }
}

TEST_F(ImageObject, AutoSizeTakesThePictureSizeTimesTheZoom)
{
    TGImage* img = placed(pictureOf("icon.ico"));         // 9 x 6
    EXPECT_EQ(img->BoundsRect(), QRect(10, 20, 150, 90)); // stretched: the size stays
    img->SetAutoSize(true);
    EXPECT_FALSE(img->Stretch());
    EXPECT_EQ(img->BoundsRect(), QRect(10, 20, 9, 6));
    // Moved or resized, it snaps back to its picture's size.
    img->SetBounds(30, 40, 100, 100);
    EXPECT_EQ(img->BoundsRect(), QRect(30, 40, 9, 6));
    // At half zoom each side is rounded to the nearest, halves to even: 4.5 -> 4, 3 -> 3.
    page.SetZoom(0.5f);
    EXPECT_EQ(img->Width(), 4);
    EXPECT_EQ(img->Height(), 3);
    page.SetZoom(1.0f);
    EXPECT_EQ(img->Width(), 9);
}

TEST_F(ImageObject, StretchToFitLetsTheSizeFollowOnlyAtTheNextChange)
{
    TGImage* img = placed(pictureOf("icon.ico"));
    int changes = 0;
    page.LabelChangedEvent = [&](QObject*) { ++changes; };
    img->StretchMenuItem()->trigger(); // Stretch off: AutoSize on, the size stays for now
    EXPECT_FALSE(img->Stretch());
    EXPECT_TRUE(img->AutoSize());
    EXPECT_EQ(img->Width(), 150);
    EXPECT_GE(changes, 1); // AutoSize is saved: the document has changed
    // Undone and redone, the step gives back the size it left, not the picture's.
    page.History().undo();
    page.History().redo();
    EXPECT_EQ(img->BoundsRect(), QRect(10, 20, 150, 90));
    img->SetBounds(11, 20, 150, 90);
    EXPECT_EQ(img->BoundsRect(), QRect(11, 20, 9, 6));
}

TEST_F(ImageObject, MenuItemsAndTheirCheckMarks)
{
    TGImage* img = placed();
    const QStringList captions = orv::test::Captions(img->ObjectMenu());
    const QStringList tail = captions.mid(captions.size() - 6);
    EXPECT_EQ(tail, (QStringList{"-", "Load Image From Disk", "-", "Border", "Stretch to Fit",
                                 "AutoSize"}));
    img->BorderMenuItem()->trigger();
    EXPECT_EQ(img->BorderStyle(), bsSingle);
    img->AutoSizeMenuItem()->trigger();
    img->ObjectMenu()->Prepare();
    EXPECT_TRUE(img->BorderMenuItem()->isChecked());
    EXPECT_TRUE(img->AutoSizeMenuItem()->isChecked());
    EXPECT_FALSE(img->StretchMenuItem()->isChecked());
    // The tool places an image object.
    EXPECT_TRUE(IsToolRegistered(psImage));
    std::unique_ptr<TGGraphicControl> made(CreateObjectForToolState(psImage, nullptr));
    EXPECT_EQ(made->ClassName(), "TGImage");
    EXPECT_EQ(made->BoundsRect().size(), QSize(105, 105));
}

TEST_F(ImageObject, PaintsItsPictureOrAnEmptyFramedBox)
{
    TGImage* img = placed();
    QImage empty = img->RenderContent();
    ASSERT_EQ(empty.size(), QSize(150, 90));
    EXPECT_EQ(empty.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(empty.pixel(149, 89), qRgb(0, 0, 0));
    EXPECT_EQ(empty.pixel(75, 45), qRgb(255, 255, 255));
    EXPECT_EQ(empty.pixel(1, 1), qRgb(255, 255, 255));

    img->SetPicture(pictureOf("shapes.wmf")); // 200 x 100 stretched over 150 x 90
    const QImage drawn = img->RenderContent();
    EXPECT_EQ(drawn.pixel(26, 54), qRgb(255, 0, 0));
    // Between the shapes the page shows through, as on paper; no frame without a border.
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(52, 45)), 0);
    img->SetBorderStyle(bsSingle);
    EXPECT_EQ(img->RenderContent().pixel(0, 45), qRgb(0, 0, 0));
    EXPECT_EQ(img->RenderContent(2.0).size(), QSize(300, 180));
    // A bitmap covers its box.
    img->SetPicture(pictureOf("gif-transparent.gif"));
    EXPECT_EQ(qAlpha(img->RenderContent().pixel(75, 45)), 255);
    img->SetPicture(pictureOf("shapes.wmf"));
    img->SetBorderStyle(bsNone);

    // On the page, at its place; nothing at all while painting is suspended.
    QImage pageImage(400, 300, QImage::Format_RGB32);
    pageImage.fill(Qt::blue);
    {
        QPainter p(&pageImage);
        page.PaintSuspended = true;
        img->Paint(p);
    }
    EXPECT_EQ(pageImage.pixel(10 + 26, 20 + 54), qRgb(0, 0, 255));
    {
        QPainter p(&pageImage);
        page.PaintSuspended = false;
        img->Paint(p);
    }
    EXPECT_EQ(pageImage.pixel(10 + 26, 20 + 54), qRgb(255, 0, 0));
    EXPECT_EQ(pageImage.pixel(10 + 52, 20 + 45), qRgb(0, 0, 255));
}

TEST_F(ImageObject, BrowserChoiceIsTakenOnlyWithAFile)
{
    TGImage* img = placed(pictureOf("gif.gif"));
    const TPicture before = img->Picture();
    int changes = 0;
    page.LabelChangedEvent = [&](QObject*) { ++changes; };
    TImageChoice next;
    bool ok = true;
    bool seenStretch = false;
    TGImage::BrowseHook = [&](TGImage& image, TImageChoice& choice) {
        seenStretch = choice.stretch;
        EXPECT_EQ(&image, img);
        choice = next;
        return ok;
    };
    // OK without a chosen file changes nothing, not even Stretch and AutoSize.
    next.stretch = false;
    img->LoadImageFromDisk();
    EXPECT_TRUE(seenStretch);
    EXPECT_EQ(img->Picture(), before);
    EXPECT_TRUE(img->Stretch());
    EXPECT_EQ(changes, 0);
    // Cancel changes nothing either.
    next.fileChosen = true;
    next.picture = pictureOf("pcx1.pcx");
    ok = false;
    img->LoadImageFromDisk();
    EXPECT_EQ(img->Picture(), before);
    // OK with a file: the picture and both boxes, even both cleared.
    ok = true;
    next.stretch = false;
    next.autoSize = false;
    img->LoadImageFromDisk();
    EXPECT_EQ(img->Picture(), next.picture);
    EXPECT_FALSE(img->Stretch());
    EXPECT_FALSE(img->AutoSize());
    EXPECT_EQ(changes, 1);
    // A file that could not be read (the browser said why) keeps the picture; the options
    // chosen with it are taken, as one step.
    const TPicture kept = img->Picture();
    next.error = QStringLiteral("damaged");
    next.picture = TPicture();
    next.stretch = true;
    next.autoSize = false;
    const int steps = page.History().count();
    img->LoadImageFromDisk();
    EXPECT_EQ(img->Picture(), kept);
    EXPECT_TRUE(img->Stretch());
    EXPECT_EQ(page.History().count(), steps + 1);
}
