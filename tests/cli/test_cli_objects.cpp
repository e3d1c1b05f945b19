// orvanel-cli objects: every published property of every object, in the documented shape.
#include "calendar/calpanel32.h"
#include "objects/flatcal/tgflatcalendar.h"
#include "objects/image/tgimage.h"
#include "objects/label/tgplabel.h"
#include "objects/richtext/tgprichbaselabel.h"
#include "objects/supertext/tgsupertext.h"
#include "pictures/picturefile.h"
#include "tests/support/testdata.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Starts the command directly, waits up to 30 seconds, stores the exit code through status and
// returns only standard output.
QByteArray runObjects(const QString& file, int* status)
{
    QProcess p;
    p.start(QStringLiteral(ORV_CLI_PATH), {QStringLiteral("objects"), file});
    p.waitForFinished(30000);
    *status = p.exitCode();
    return p.readAllStandardOutput();
}

TPicture pictureOf(const char* name)
{
    // A load failure fails the test without stopping it; the picture is still built from whatever
    // the file object holds.
    TPictureFile file;
    EXPECT_TRUE(LoadPictureFile(test::DataPath(QStringLiteral("images/") + QLatin1String(name)),
                                &file, nullptr));
    return TPicture::FromFile(file);
}

QString hexSha(const QByteArray& bytes)
{
    // Gives the SHA-256 as lowercase hex, the form the command prints for picture and text hashes.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

TEST(CliObjects, ListsImagesAndLabelsWithEveryProperty)
{
    RegisterImageClasses();
    RegisterLabelClasses();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.qvf"));
    const TPicture bitmap = pictureOf("pcx8.pcx");
    {
        QObject owner;
        TCalendarPanel32 page;
        auto* img = new TGImage(&owner);
        img->Loaded();
        page.PlaceObject(img, QRect(40, 30, 150, 90));
        // The picture, border, and later the caption are set after placement. The dump must show
        // these values rather than the defaults.
        img->SetPicture(bitmap);
        img->SetBorderStyle(bsSingle);
        // This second image gets no picture, so its "Picture" must come out as null.
        auto* empty = new TGImage(&owner);
        empty->Loaded();
        page.PlaceObject(empty, QRect(300, 30, 50, 50));
        auto* label = new TGPLabel(&owner);
        label->Loaded();
        page.PlaceObject(label, QRect(10, 400, 120, 30));
        label->SetCaption(QStringLiteral("Hello"));
        page.SaveDocument(path);
    }
    int status = -1;
    const QByteArray out = runObjects(path, &status);
    ASSERT_EQ(status, 0);
    // The key order and the encodings are part of the format.
    const QByteArray expectedImage =
        R"({"class":"TGImage","name":"Component0","state":{"Left":40,"Top":30,"Width":150,)"
        R"("Height":90,"Cursor":0,"Hint":"","Tag":0,"Locked":false,"Unselectable":false,)"
        R"("AutoSize":false,"BorderStyle":"bsSingle","Picture":{"class":"TBitmap","sha256":")" +
        hexSha(bitmap.GraphicBytes()).toLatin1() + R"(","width":7,"height":5},"Stretch":true}})";
    EXPECT_TRUE(out.startsWith(R"({"objects":[)" + expectedImage + ",")) << out.toStdString();
    // A list read to its end closes with "error": null.
    EXPECT_TRUE(out.trimmed().endsWith(R"(],"error":null})")) << out.toStdString();

    const QJsonObject doc = QJsonDocument::fromJson(out).object();
    const QJsonArray objects = doc["objects"].toArray();
    ASSERT_EQ(objects.size(), 3);
    EXPECT_TRUE(objects[1].toObject()["state"].toObject()["Picture"].isNull());
    const QJsonObject label = objects[2].toObject();
    EXPECT_EQ(label["class"].toString(), "TGPLabel");
    const QJsonObject state = label["state"].toObject();
    EXPECT_EQ(state["Caption"].toString(), "Hello");
    EXPECT_EQ(state["colorShadow"].toInt(), 0x808080);
    EXPECT_TRUE(out.contains(R"("Font":{"Name":"Arial","Height":)")) << out.toStdString();
    const QJsonObject font = state["Font"].toObject();
    // QJsonObject returns keys sorted, so this checks only which keys exist. Their order, Name
    // before Height, is checked on the raw text above.
    EXPECT_EQ(font.keys(), (QStringList{"Color", "Height", "Name", "Style"}));
    EXPECT_EQ(font["Name"].toString(), "Arial");
    EXPECT_EQ(font["Style"].toArray(), QJsonArray());
    EXPECT_EQ(state["Alignment"].toString(), "taLeftJustify");
}

TEST(CliObjects, ListsAFloatingCalendarWithItsFontsAndStyles)
{
    RegisterFlatCalendarClasses();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.qvf"));
    {
        QObject owner;
        TCalendarPanel32 page;
        auto* cal = new TGFlatCalendar(&owner);
        cal->Loaded();
        page.PlaceObject(cal, QRect(20, 30, 200, 160));
        cal->SetMonth(2);
        cal->SetYear(1998);
        cal->SetLanguage(fclGerman);
        cal->SetShadowDepth(4);
        cal->SetCellBorderStyle(fcbTopBottom);
        // The cell font is given size 9 and red. The checks below expect Height -12 and Color
        // 0x0000FF.
        cal->CellFont().Assign(TFont(QStringLiteral("Times New Roman"), 9, fsBold, clRed));
        page.SaveDocument(path);
    }
    int status = -1;
    const QByteArray out = runObjects(path, &status);
    ASSERT_EQ(status, 0);
    const QJsonArray objects = QJsonDocument::fromJson(out).object()["objects"].toArray();
    ASSERT_EQ(objects.size(), 1);
    EXPECT_EQ(objects[0].toObject()["class"].toString(), "TGFlatCalendar");
    // Every property in stream order after the base's.
    EXPECT_TRUE(out.contains(
        R"("Unselectable":false,"StartOfWeek":1,"Month":2,"Year":1998,"TitleFont":{"Name":"Arial",)"))
        << out.toStdString();
    EXPECT_TRUE(out.contains(R"("ShadowPosition":"fcpLowerRight","Language":"fclGerman",)"
                             R"("CalTransparent":false}})"))
        << out.toStdString();
    const QJsonObject state = objects[0].toObject()["state"].toObject();
    EXPECT_EQ(state["ShadowDepth"].toInt(), 4);
    EXPECT_EQ(state["CellBorderStyle"].toString(), "fcbTopBottom");
    const QJsonObject cellFont = state["CellFont"].toObject();
    EXPECT_EQ(cellFont["Name"].toString(), "Times New Roman");
    EXPECT_EQ(cellFont["Height"].toInt(), -12);
    EXPECT_EQ(cellFont["Style"].toArray(), QJsonArray({"fsBold"}));
    EXPECT_EQ(cellFont["Color"].toInt(), 0x0000FF);
}

TEST(CliObjects, ListsRichTextUnderItsOwnNameWithItsText)
{
    RegisterRichTextClasses();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.qvf"));
    // The hash in the output is taken over these exact bytes.
    const QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Hello {\b world}\par})";
    {
        QObject owner;
        TCalendarPanel32 page;
        auto* text = new TGPRichBaseLabel(&owner);
        text->Loaded();
        page.PlaceObject(text, QRect(20, 40, 200, 60));
        text->SetRtf(rtf);
        text->SetBGColor(0x00FF00);
        // This label gets no text, so its "RTFText" must be null.
        auto* empty = new TGPRichBaseLabel(&owner);
        empty->Loaded();
        page.PlaceObject(empty, QRect(20, 140, 100, 30));
        page.SaveDocument(path);
    }
    int status = -1;
    const QByteArray out = runObjects(path, &status);
    ASSERT_EQ(status, 0);
    // The text without its four zero bytes is what the hash is taken over.
    const QByteArray expected =
        R"({"class":"TGPRichBaseLabel","name":"Component0","state":{"Left":20,"Top":40,)"
        R"("Width":200,"Height":60,"Cursor":0,"Hint":"","Tag":0,"Locked":false,)"
        R"("Unselectable":false,"RTFText":{"sha256":")" +
        hexSha(rtf).toLatin1() +
        R"(","text":"Hello world"},"BorderStyle":"bsSingle","Transparent":true,)"
        R"("BGColor":65280}})";
    EXPECT_TRUE(out.startsWith(R"({"objects":[)" + expected + ",")) << out.toStdString();
    const QJsonArray objects = QJsonDocument::fromJson(out).object()["objects"].toArray();
    ASSERT_EQ(objects.size(), 2);
    EXPECT_TRUE(objects[1].toObject()["state"].toObject()["RTFText"].isNull());
}

TEST(CliObjects, ListsDecoratedTextWithItsTextureAsABitmap)
{
    RegisterSuperTextClasses();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.qvf"));
    QImage texture(6, 4, QImage::Format_RGB32);
    texture.fill(Qt::blue);
    // A 6 by 4 image filled with blue, turned into the texture bitmap whose size the dump must
    // report.
    const TSuperTextBitmap bitmap = TSuperTextBitmap::FromImage(texture);
    {
        QObject owner;
        TCalendarPanel32 page;
        auto* text = new TGSuperText(&owner);
        text->Loaded();
        page.PlaceObject(text, QRect(20, 30, 200, 60));
        text->SetSurfaceType(stBrushImage);
        text->SetImage(bitmap);
        text->SetShadowDepth(3);
        page.SaveDocument(path);
    }
    int status = -1;
    const QByteArray out = runObjects(path, &status);
    ASSERT_EQ(status, 0);
    // The hash covers the bitmap's data after its first four bytes, so it differs from a hash of
    // the whole Data().
    const QByteArray expectedImage = R"("Image":{"sha256":")" +
                                     hexSha(bitmap.Data().mid(4)).toLatin1() +
                                     R"(","width":6,"height":4},"OutlineColor":0,)";
    EXPECT_TRUE(out.contains(expectedImage)) << out.toStdString();
    const QJsonObject state = QJsonDocument::fromJson(out)
                                  .object()["objects"]
                                  .toArray()[0]
                                  .toObject()["state"]
                                  .toObject();
    // Only the surface type and shadow depth are set here. The orientation, caption and font name
    // checked are what the object has by default.
    EXPECT_EQ(state["SurfaceType"].toString(), "stBrushImage");
    EXPECT_EQ(state["ShadowDepth"].toInt(), 3);
    EXPECT_EQ(state["ShadowOrientation"].toString(), "sdDownRight");
    EXPECT_EQ(state["Caption"].toString(), "Text");
    EXPECT_EQ(state["Font"].toObject()["Name"].toString(), "Times New Roman");
}

TEST(CliObjects, ReportsTheErrorThatEndedTheList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.qvf"));
    {
        TCalendarPanel32 page;
        // An empty page is saved first, giving a valid file to edit.
        page.SaveDocument(path);
    }
    // The list begins, then a record whose class nobody knows.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The saved file must end with these two bytes. Dropping only the last one leaves the list
    // open, so the appended record is read as its next entry.
    ASSERT_TRUE(bytes.endsWith(QByteArray("\x01\x00", 2)));
    bytes.chop(1);
    bytes += QByteArray("TPF0\x07TGOther\x01X\x00\x00\x00", 17);
    // resize(0) empties the file and moves the position back to zero, so the write replaces the
    // contents instead of following what was just read.
    f.resize(0);
    f.write(bytes);
    f.close();
    int status = -1;
    const QByteArray out = runObjects(path, &status);
    // The command still exits 0 when reading stops with an error. The error text goes into the
    // JSON, beside the objects read before it, which here are none.
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out.trimmed(), R"({"objects":[],"error":"Class TGOther not found"})");
}
