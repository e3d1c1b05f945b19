// Decorated text: the gradient's bands, the layout around the shadow, the caption cut to the
// object's width, the surface type rules, drawing at a zoom, its record written back byte for
// byte, and the properties command as one step of the history.
#include "calendar/calpanel32.h"
#include "objects/supertext/tgsupertext.h"
#include "print/basereport.h"
#include "surface/change.h"
#include "surface/history.h"
#include "surface/registry.h"
#include "surface/stream.h"
#include "surface/tmenu.h"
#include "tests/calendar/document_bytes.h"
#include "tests/support/document.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Pixels are compared through ColorToQColor, so named and system TColor values match what painting
// produces.
QRgb rgbOf(TColor c)
{
    return ColorToQColor(c).rgb();
}

// A drawing of the object alone on white, in its own pixels.
QImage drawn(TGSuperText& o)
{
    // The image is exactly the object's width and height, so pixel coordinates are the object's
    // own.
    QImage image(o.Width(), o.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    o.Draw(p);
    return image;
}

// Only pixels of exactly this colour count; blended shades at antialiased edges do not.
int countColor(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

// A 20 x 20 picture: red on the left half, green on the right.
QImage halves()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(10, 0, 10, 20, Qt::green);
    return image;
}

// Each test gets a fresh page and owner; objects made by placed are children of owner and go with
// it.
class SuperText : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSuperTextClasses(); }
    // The properties hook is static, so it is reset after each test to keep one test's hook out of
    // the next.
    void TearDown() override { TGSuperText::PropertiesHook = nullptr; }

    // Default bounds are 142 x 60 at (10, 20); Loaded is called before PlaceObject, the order
    // every test here keeps.
    TGSuperText* placed(QRect bounds = QRect(10, 20, 142, 60))
    {
        auto* o = new TGSuperText(&owner);
        o->Loaded();
        page.PlaceObject(o, bounds);
        return o;
    }
    // load and save use the same document byte format, so a read followed by a save can be
    // compared byte for byte.
    void load(const QByteArray& bytes) { test::ReadDocumentBytes(page, bytes, &owner); }
    QByteArray save() const { return test::DocumentBytes(page); }

    QObject owner;
    TCalendarPanel32 page;
};

} // namespace

TEST(SuperTextGradient, BandsRunFromStartToEndColourInEachDirection)
{
    struct Case
    {
        TFillDirection direction;
        int band;
        TColor expected;
    };
    // Blue to yellow: band 128 has red 128, green 128, blue 127 going forward.
    const Case cases[] = {
        {gdRight, 0, clBlue},
        {gdRight, 255, clYellow},
        {gdRight, 128, RGBColor(128, 128, 127)},
        {gdDown, 128, RGBColor(128, 128, 127)},
        {gdLeft, 0, clYellow},
        {gdLeft, 255, clBlue},
        {gdUp, 128, RGBColor(127, 127, 128)},
    };
    // Right and down run from the start colour at band 0 to the end colour at band 255, each
    // channel moving band/255 of the way: red 0 + 255 x 128 / 255 = 128, blue 255 - 128 = 127;
    // left and up run the other way, so band 128 of gdUp has the values of band 127 going forward.
    for (const Case& c : cases)
        EXPECT_EQ(GradientBandColor(clBlue, clYellow, c.direction, c.band), c.expected)
            << int(c.direction) << " band " << c.band;
    // System colours count as their RGB values.
    EXPECT_EQ(GradientBandColor(clWindowText, clWhite, gdRight, 0),
              QColorToColor(ColorToQColor(clWindowText)));
}

TEST(SuperTextGradient, BandsCoverTheBitmapAcrossItsDirection)
{
    // 300 pixels over 256 bands: band i spans MulDiv(i, 300, 256) .. MulDiv(i + 1, 300, 256).
    const QImage across = RenderGradient(QSize(300, 7), clBlue, clYellow, gdRight);
    ASSERT_EQ(across.size(), QSize(300, 7));
    EXPECT_EQ(across.pixel(0, 3), rgbOf(clBlue));
    EXPECT_EQ(across.pixel(299, 6), rgbOf(clYellow));
    // MulDiv(128, 300, 256) is 150, so column 150 opens band 128 and column 149 is the last column
    // of band 127.
    const int start128 = MulDiv(128, 300, 256);
    EXPECT_EQ(across.pixel(start128, 0), rgbOf(RGBColor(128, 128, 127)));
    EXPECT_EQ(across.pixel(start128 - 1, 0),
              rgbOf(GradientBandColor(clBlue, clYellow, gdRight, 127)));

    // Fewer rows than bands: bands 0 and 255 get no row, row 0 is band 1, row 50 band 129
    // (band 128 gets none either), row 99 band 254.
    const QImage up = RenderGradient(QSize(5, 100), clRed, clBlack, gdUp);
    EXPECT_EQ(up.pixel(2, 0), rgbOf(RGBColor(1, 0, 0)));
    EXPECT_EQ(up.pixel(2, 50), rgbOf(GradientBandColor(clRed, clBlack, gdUp, 129)));
    EXPECT_EQ(up.pixel(2, 99), rgbOf(RGBColor(254, 0, 0)));
    // A bitmap with no width gives a null image.
    EXPECT_TRUE(RenderGradient(QSize(0, 10), clRed, clBlack, gdUp).isNull());
}

TEST_F(SuperText, LayoutMakesRoomForTheShadowOnEachSide)
{
    struct Case
    {
        TShadowOrientation orientation;
        QPoint margin, textOrigin, shadowOrigin;
    };
    // At depth 4, orientations toward the left push the text 4 pixels right (margin x 4, text at 9
    // instead of 5); the shadow sits at the text origin plus the offset, e.g. down-left (9 - 4, 0
    // + 4) = (5, 4) and down-right (5 + 4, 0 + 4) = (9, 4).
    const Case cases[] = {
        {sdDownLeft, {4, 0}, {9, 0}, {5, 4}},  {sdLeft, {4, 0}, {9, 0}, {5, 0}},
        {sdDownRight, {0, 0}, {5, 0}, {9, 4}}, {sdDown, {0, 0}, {5, 0}, {5, 4}},
        {sdRight, {0, 0}, {5, 0}, {9, 0}},     {sdNone, {0, 0}, {5, 0}, {5, 0}},
    };
    for (const Case& c : cases) {
        TGSuperText* o = placed();
        o->SetShadowDepth(4);
        o->SetShadowOrientation(c.orientation);
        o->CalcLayout();
        EXPECT_EQ(o->Margin(), c.margin) << int(c.orientation);
        EXPECT_EQ(o->TextOrigin(), c.textOrigin) << int(c.orientation);
        EXPECT_EQ(o->ShadowOrigin(), c.shadowOrigin) << int(c.orientation);
        // The shadow rectangle is the text rectangle shifted by the offset, and the text rectangle
        // reaches the object's right edge in every orientation.
        EXPECT_EQ(o->ShadowRect().Left - o->TextRect().Left, o->ShadowOffset().x());
        EXPECT_EQ(o->TextRect().Right, o->Width());
    }
}

TEST_F(SuperText, OnlyATransparentBorderlessObjectShrinksToItsText)
{
    struct Case
    {
        bool transparent;
        TBorderStyle border;
        bool shrinks;
    };
    // Only the first case, transparent with no border, changes height; the opaque and the bordered
    // object keep the 400 they were given.
    for (const Case& c :
         {Case{true, bsNone, true}, Case{false, bsNone, false}, Case{true, bsSingle, false}}) {
        TGSuperText* o = placed(QRect(0, 0, 300, 400));
        o->SetControlTransparent(c.transparent);
        o->SetBorderStyle(c.border);
        o->SetShadowDepth(6);
        o->SetBounds(0, 0, 300, 400);
        const QFontMetrics fm(o->CanvasFont());
        // f is the shadow depth plus one line of the canvas font; a shrinking object ends at 1.2
        // times that, truncated to int.
        const int f = 6 + fm.ascent() + fm.descent();
        EXPECT_EQ(o->Height(), c.shrinks ? int(1.2 * f) : 400) << c.transparent << c.border;
    }
    // Too low for its text: every object grows to the text and its shadow.
    TGSuperText* low = placed(QRect(0, 0, 300, 20));
    low->SetControlTransparent(false);
    low->CalcLayout();
    const QFontMetrics fm(low->CanvasFont());
    // The opaque object grows to one line, ascent plus descent, not to 1.2 lines.
    EXPECT_EQ(low->Height(), fm.ascent() + fm.descent());
}

TEST_F(SuperText, ACaptionTooWideIsCutCharacterByCharacter)
{
    TGSuperText* o = placed(QRect(0, 0, 142, 80));
    o->SetCaption(QStringLiteral("Wonderful holidays"));
    o->CalcLayout();
    const QString shown = o->VisibleCaption();
    const QFontMetrics fm(o->CanvasFont());
    // room is the width right of the text origin; the visible caption is the longest prefix that
    // fits it, so one more character must overflow.
    const int room = 142 - o->TextRect().Left;
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(o->Caption().startsWith(shown));
    EXPECT_LE(fm.horizontalAdvance(shown), room);
    EXPECT_GT(fm.horizontalAdvance(o->Caption().left(shown.size() + 1)), room);

    // Not even one character fits: a crossed box, no letters.
    o->SetCaption(QStringLiteral("W"));
    // At 30 pixels not even a W fits; the layout is marked dirty before CalcLayout so it is worked
    // out for the new size and look.
    o->SetBounds(0, 0, 30, 80);
    o->SetControlTransparent(false);
    o->SetLayoutDirty();
    o->CalcLayout();
    EXPECT_TRUE(o->VisibleCaption().isEmpty());
    const QImage image = drawn(*o);
    // The box is drawn in black: its corner, and the point halfway across and halfway down where
    // its diagonals meet.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(15, o->Height() / 2), qRgb(0, 0, 0)) << "the diagonals cross";
    EXPECT_EQ(countColor(image, rgbOf(clBlue)), 0);
}

TEST_F(SuperText, SurfaceTypeRulesForPictureAndOutline)
{
    TGSuperText* o = placed();
    o->SetOutlineStyle(psClear);
    o->SetSurfaceType(stBrushTransparent);
    EXPECT_EQ(o->OutlineStyle(), psSolid) << "hollow letters keep an outline";

    // The picture belongs to the image surface type: leaving stBrushImage for stNormal drops it,
    // so coming back finds it empty.
    o->SetSurfaceType(stBrushImage);
    o->SetImage(TSuperTextBitmap::FromImage(halves()));
    EXPECT_EQ(o->Image().Width(), 20);
    o->SetSurfaceType(stNormal);
    o->SetSurfaceType(stBrushImage);
    EXPECT_TRUE(o->Image().IsEmpty());

    // The gradient follows the size and comes back with its type.
    o->SetSurfaceType(stGradientFill);
    EXPECT_EQ(o->GradientBitmap().size(), QSize(o->Width(), o->Height()));
    // After SetBounds the gradient is remade at the new size.
    o->SetBounds(o->Left(), o->Top(), 200, 90);
    EXPECT_EQ(o->Width(), 200);
    EXPECT_EQ(o->GradientBitmap().size(), o->BoundsRect().size());
    // Changing the start colour remakes the gradient at once; the top-left pixel lies in the band
    // holding the start colour.
    o->SetGradientFromColor(clRed);
    EXPECT_EQ(o->GradientBitmap().pixel(0, 0), rgbOf(clRed));
}

TEST_F(SuperText, LayersShowShadowFaceAndOutlineInTheirColours)
{
    TGSuperText* o = placed(QRect(0, 0, 300, 90));
    o->SetControlTransparent(false);
    o->SetBGColor(clWhite);
    o->SetCaption(QStringLiteral("HI"));
    o->SetShadowDepth(6);
    o->SetShadowcolor(clRed);
    o->SetOutlineStyle(psClear);
    o->SetSurfaceType(stNormal);
    o->Font().SetColor(clGreen);
    // The thresholds ask only for enough pixels of each colour, since the glyph shapes depend on
    // the font found.
    QImage image = drawn(*o);
    EXPECT_GT(countColor(image, rgbOf(clGreen)), 200);
    EXPECT_GT(countColor(image, rgbOf(clRed)), 50) << "the shadow shows beside the letters";

    // Hollow letters with an outline: only the shadow and the outline's colour.
    o->SetSurfaceType(stBrushTransparent);
    o->SetOutlineColor(clBlue);
    o->SetOutlineWidth(3);
    // With the face hollow no green may appear at all, while the 3 pixel blue outline must cover
    // over 100 pixels.
    image = drawn(*o);
    EXPECT_EQ(countColor(image, rgbOf(clGreen)), 0);
    EXPECT_GT(countColor(image, rgbOf(clBlue)), 100);
}

TEST_F(SuperText, PicturesAreTiledAtTheZoomAndTheGradientAtTheZoomedSize)
{
    TGSuperText* o = placed(QRect(0, 0, 200, 120));
    // One solid block glyph: the picture shows through it unbroken.
    o->Font().SetName(QStringLiteral("DejaVu Sans"));
    o->SetCaption(QString(QChar(0x2588)));
    o->SetShadowDepth(0);
    o->SetOutlineStyle(psClear);
    o->SetSurfaceType(stBrushImage);
    o->SetImage(TSuperTextBitmap::FromImage(halves()));
    // At zoom 2 the 20 pixel picture is drawn as 40 pixel tiles and the 200 pixel wide object
    // becomes 400 wide.
    page.SetZoom(2.0f);
    ASSERT_EQ(o->Zoom(), 2.0f);
    o->SetLayoutDirty();
    const QImage image = drawn(*o);
    // Tiles of 40 x 40 from the object's corner: red over x 0..19 of each tile, green after.
    const int y = o->TextRect().Top + 60;
    int checked = 0;
    for (int x = o->TextRect().Left + 2; x < o->TextRect().Left + 60; ++x) {
        if (image.pixel(x, y) == qRgb(255, 255, 255))
            continue;
        EXPECT_EQ(image.pixel(x, y), (x % 40) < 20 ? qRgb(255, 0, 0) : qRgb(0, 255, 0)) << x;
        ++checked;
    }
    EXPECT_GT(checked, 40);

    o->SetSurfaceType(stGradientFill);
    // The gradient is made at the zoomed size, 400 wide, not at the unzoomed 200.
    EXPECT_EQ(o->GradientBitmap().size(), QSize(o->Width(), o->Height()));
    EXPECT_EQ(o->Width(), 400);
}

TEST_F(SuperText, FitToTextSizesTheObjectAroundItsCaption)
{
    TGSuperText* o = placed(QRect(0, 0, 20, 20));
    o->SetCaption(QStringLiteral("Summer"));
    o->SetShadowDepth(5);
    o->SetShadowOrientation(sdDownRight);
    // FitToText reports that it resized the 20 x 20 object; each side gets 1.2 times the text's
    // extent, the width added after the shadow's 10 pixels and the height including the depth of
    // 5.
    EXPECT_TRUE(o->FitToText());
    const QFontMetrics fm(o->CanvasFont());
    const int a = fm.horizontalAdvance(QStringLiteral("Summer"));
    const int b = fm.ascent() + fm.descent();
    // The shadow's box starts 10 pixels in and 5 down.
    EXPECT_EQ(o->Width(), int(10 + 1.2 * a));
    // For example, a line of 20 pixels gives int(1.2 x (20 + 5)) = 30.
    EXPECT_EQ(o->Height(), int(1.2 * (b + 5)));
    o->SetLayoutDirty();
    o->CalcLayout();
    // After fitting, a fresh layout shows the whole caption, none of it cut.
    EXPECT_EQ(o->VisibleCaption(), QStringLiteral("Summer"));
}

TEST_F(SuperText, DocumentsWithEverySurfaceTypeAreWrittenBackByteForByte)
{
    // Each record lists its properties in the order they are written, since saving must reproduce
    // these bytes exactly; Image.Data is left out when there is no picture.
    auto record = [](const QByteArray& name, const QByteArray& surface, const QByteArray& image) {
        Bytes b;
        b.signature().name("TGSuperText").name(name);
        b.name("Left").integer(40).name("Top").integer(30).name("Width").integer(250);
        b.name("Height").integer(70);
        b.name("Locked").boolean(false).name("Unselectable").boolean(false);
        b.name("ShadowDepth").integer(4).name("ShadowOrientation").ident("sdDownLeft");
        b.name("Shadowcolor").ident("clSilver");
        b.name("BorderStyle").ident("bsSingle").name("ControlTransparent").boolean(false);
        b.name("BGColor").integer(0x00E0F0);
        b.name("Caption").str("Noel");
        b.name("Font.Color").ident("clMaroon").name("Font.Height").integer(-53);
        b.name("Font.Name").str("Times New Roman").name("Font.Style").raw({0x0B});
        b.name("fsBold").name("");
        b.name("FillDirection").ident("gdDown").name("GradientToColor").ident("clRed");
        b.name("GradientFromColor").integer(0x102030);
        if (!image.isEmpty())
            b.name("Image.Data").binary(image);
        b.name("OutlineColor").ident("clNavy").name("OutlineStyle").ident("psDash");
        b.name("OutlineWidth").integer(1).name("SurfaceType").ident(surface);
        b.name("LastBitmapFileNameandPath").str("/home/me/Textures/cork.bmp");
        return QByteArray(b.end().end());
    };
    // bmp is the picture's stored data as Data() gives it, so the third object reads back as the
    // 20 pixel wide halves.
    const QByteArray bmp = TSuperTextBitmap::FromImage(halves()).Data();
    DocumentSpec spec;
    spec.objects = {
        record("Component0", "stNormal", {}), record("Component1", "stBrushTransparent", {}),
        record("Component2", "stBrushImage", bmp), record("Component3", "stGradientFill", {}),
        // A bitmap no reader understands is kept as it came.
        record("Component4", "stBrushImage", QByteArray("\x09\0\0\0", 4) + "BM broken")};
    const QByteArray bytes = documentBytes(spec);
    // The five objects cover all four surface types plus one unreadable picture.
    load(bytes);
    ASSERT_EQ(page.Objects().size(), 5);
    auto* textured = qobject_cast<TGSuperText*>(page.Objects().at(2));
    ASSERT_TRUE(textured);
    EXPECT_EQ(textured->Image().Width(), 20);
    // The stored sdDownLeft at depth 4 reads back as an offset of 4 left and 4 down.
    EXPECT_EQ(textured->ShadowOffset(), QPoint(-4, 4));
    EXPECT_EQ(textured->Font().Color(), clMaroon);
    EXPECT_TRUE(textured->Font().Bold());
    // Saving must give back exactly the bytes read, the undecodable picture included.
    EXPECT_EQ(save(), bytes);
}

TEST_F(SuperText, ADamagedImageRecordIsRefused)
{
    // Each malformed record throws EStreamError; the hex of a failing one is printed.
    for (const QByteArray& data :
         {QByteArray("\x01\0", 2), QByteArray("\x05\0\0\0BM", 6), QByteArray("\0\0\0\0x", 5)})
        EXPECT_THROW(TSuperTextBitmap::FromData(data), EStreamError) << data.toHex().constData();
    // Four zero bytes read as an empty picture, not an error.
    EXPECT_TRUE(TSuperTextBitmap::FromData(QByteArray(4, '\0')).IsEmpty());
}

TEST_F(SuperText, PropertiesAreOneStepOfTheHistory)
{
    TGSuperText* o = placed(QRect(10, 20, 180, 70));
    o->SetBGColor(clAqua);
    page.History().clear();
    const QByteArray before = o->StateRecord();

    // The hook gets the object, a sample to edit and the picture's path; returning true applies
    // the sample.
    TGSuperText::PropertiesHook = [](TGSuperText& object, TGSuperText& sample, QString& path) {
        // The sample starts with the object's caption.
        EXPECT_EQ(sample.Caption(), object.Caption());
        sample.SetCaption(QStringLiteral("Party"));
        sample.SetSurfaceType(stBrushImage);
        sample.SetImage(TSuperTextBitmap::FromImage(halves()));
        sample.SetShadowDepth(3);
        sample.Font().SetColor(clPurple);
        sample.SetBGColor(clRed); // not taken back
        sample.SetBounds(0, 0, 500, 200);
        path = QStringLiteral("/tmp/halves.bmp");
        return true;
    };
    o->EditProperties();
    // Caption, surface type, picture, shadow, font colour and the chosen path reach the object;
    // the sample's background colour and bounds do not, so the width stays 180.
    EXPECT_EQ(o->Caption(), QStringLiteral("Party"));
    EXPECT_EQ(o->SurfaceType(), stBrushImage);
    EXPECT_EQ(o->Image().Width(), 20);
    EXPECT_EQ(o->ShadowDepth(), 3);
    EXPECT_EQ(o->Font().Color(), clPurple);
    EXPECT_EQ(o->LastBitmapFileNameandPath(), QStringLiteral("/tmp/halves.bmp"));
    EXPECT_EQ(o->BGColor(), clAqua);
    EXPECT_EQ(o->Width(), 180);
    // All of it is a single history step, and the page is marked modified.
    EXPECT_EQ(page.History().count(), 1);
    EXPECT_TRUE(page.Modified());

    page.History().undo();
    // Undo restores the state record captured before editing, down to the default caption "Text"
    // and no shadow offset.
    EXPECT_EQ(o->StateRecord(), before);
    EXPECT_EQ(o->Caption(), QStringLiteral("Text"));
    EXPECT_EQ(o->ShadowOffset(), QPoint(0, 0));

    // Cancelled: nothing changes, nothing is recorded.
    page.History().clear();
    // Returning false discards the sample.
    TGSuperText::PropertiesHook = [](TGSuperText&, TGSuperText& sample, QString&) {
        sample.SetCaption(QStringLiteral("Gone"));
        return false;
    };
    o->EditProperties();
    EXPECT_EQ(o->Caption(), QStringLiteral("Text"));
    EXPECT_EQ(page.History().count(), 0);
}

TEST_F(SuperText, MenuTogglesAreStepsAndTheToolPlacesABorderedWhiteBox)
{
    // CreateObjectForToolState builds the object for the psSuperText tool; PrepareToolObject gives
    // it a single border and an opaque white ground.
    TGGraphicControl* created = CreateObjectForToolState(psSuperText, &owner);
    auto* o = qobject_cast<TGSuperText*>(created);
    ASSERT_TRUE(o);
    o->Loaded();
    o->PrepareToolObject(page);
    page.PlaceObject(o, QRect(0, 0, 100, 40));
    EXPECT_EQ(o->BorderStyle(), bsSingle);
    EXPECT_FALSE(o->ControlTransparent());
    EXPECT_EQ(o->BGColor(), clWhite);

    page.History().clear();
    // PopupOpening sets the menu's check marks from the object, so the border item is checked
    // before being triggered.
    o->PopupOpening();
    EXPECT_TRUE(o->BorderMenuItem()->isChecked());
    o->BorderMenuItem()->trigger();
    o->TransparentMenuItem()->trigger();
    EXPECT_EQ(o->BorderStyle(), bsNone);
    EXPECT_TRUE(o->ControlTransparent());
    // Each toggle is its own history step, and two undos take both back.
    EXPECT_EQ(page.History().count(), 2);
    page.History().undo();
    page.History().undo();
    EXPECT_EQ(o->BorderStyle(), bsSingle);
    EXPECT_FALSE(o->ControlTransparent());
}

TEST_F(SuperText, PlacingWithTheToolAndItsFirstPropertiesAreOneStep)
{
    TGSuperText::PropertiesHook = [](TGSuperText&, TGSuperText& sample, QString&) {
        sample.SetCaption(QStringLiteral("Party"));
        sample.SetShadowDepth(2);
        return true;
    };
    const QByteArray before = save();
    // Placing through the panel's tool runs the properties hook on the new object; creation and
    // those first properties count as one step.
    page.SetPanelState(psSuperText);
    QRect band(30, 40, 160, 50);
    page.CreateObjectForTool(band);
    ASSERT_EQ(page.Objects().size(), 1);
    auto* o = qobject_cast<TGSuperText*>(page.Objects().first());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Caption(), QStringLiteral("Party"));
    const QByteArray after = save();
    EXPECT_EQ(page.History().count(), 1);
    EXPECT_FALSE(page.ChangedOutsideHistory());

    page.History().undo();
    EXPECT_TRUE(page.Objects().isEmpty());
    // Undo removes the object and restores the page's bytes; redo gives back exactly the bytes
    // after placing.
    EXPECT_EQ(save(), before);
    page.History().redo();
    EXPECT_EQ(save(), after);
}

namespace {

// Bounds the object would never lay itself out to, as another program may have stored them.
void storeBounds(TGGraphicControl& o, QRect r)
{
    // Between SetLoading(true) and SetLoading(false) the rectangle is taken as given, as a
    // document stores it, without the object laying itself out again.
    o.SetLoading(true);
    o.SetBounds(r.x(), r.y(), r.width(), r.height());
    o.SetLoading(false);
}

void paintPage(TCalendarPanel32& page)
{
    // The whole surface is painted into an image that is thrown away; only what painting does to
    // the objects matters.
    QImage image(page.Width(), page.Height(), QImage::Format_RGB32);
    QPainter p(&image);
    page.PaintSurface(p);
}

} // namespace

// Read, painted (at another zoom too) and printed, a document is written back byte for byte:
// neither drawing nor printing lays anything out, and each object keeps the size it was read
// with, its gradient made for that size.
TEST_F(SuperText, ReadPaintedAndPrintedItIsWrittenBackAsItWasRead)
{
    QByteArray bytes;
    {
        QObject writtenOwner;
        TCalendarPanel32 written;
        // Each object is placed at 200 x 80 first, then given its stored bounds, so the document
        // records sizes the object would not choose itself.
        auto put = [&](QRect stored, int shadow) {
            auto* o = new TGSuperText(&writtenOwner);
            o->Loaded();
            written.PlaceObject(o, QRect(stored.topLeft(), QSize(200, 80)));
            // Names run Component0, 1, 2 by position.
            o->SetName(QStringLiteral("Component%1").arg(written.Objects().size() - 1));
            o->SetShadowDepth(shadow);
            storeBounds(*o, stored);
        };
        put(QRect(20, 20, 203, 41), 0);   // lower than its text
        put(QRect(20, 150, 211, 333), 5); // far higher than a transparent text's 1.2 lines
        put(QRect(20, 500, 4, 3), 0);     // a sliver
        bytes = test::DocumentBytes(written);
        written.History().clear();
    }
    load(bytes);
    // With the objects hooked, any change notice reaches LabelChangedEvent and is counted; there
    // must be none.
    page.HookAllObjects();
    int notices = 0;
    page.LabelChangedEvent = [&](QObject*) { ++notices; };
    ASSERT_EQ(page.Objects().size(), 3);
    auto* low = qobject_cast<TGSuperText*>(page.Objects().at(0));
    EXPECT_EQ(low->BoundsRect(), QRect(20, 20, 203, 41));
    // The gradient is made for the stored 203 x 41, not for a size a layout would give.
    EXPECT_EQ(low->GradientBitmap().size(), QSize(203, 41));
    paintPage(page);
    page.SetZoom(2.0f);
    paintPage(page);
    page.SetZoom(1.0f);
    paintPage(page);
    QImage paper(1700, 2200, QImage::Format_RGB32);
    {
        QPainter painter(&paper);
        TBaseReport report(&painter, 200, 200);
        // Each object prints at half scale onto the report's painter.
        for (TGGraphicControl* o : page.Objects())
            o->PrintTo(&report, 0.5, 0.5);
    }
    // None of the painting at either zoom or the printing may alter the saved bytes, send a notice
    // or mark the page modified.
    EXPECT_EQ(save(), bytes);
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(page.Modified());
}

// A setter that sizes the object does so inside the user's step, and undo gives the bounds
// back; painting changes neither.
TEST_F(SuperText, ASizingChangeAndItsUndoCarryTheBounds)
{
    const struct
    {
        const char* name;
        std::function<void(TGSuperText&)> change;
    } cases[] = {
        {"shadow", [](TGSuperText& o) { o.SetShadowDepth(40); }},
        {"orientation", [](TGSuperText& o) { o.SetShadowOrientation(sdRight); }},
        {"font", [](TGSuperText& o) { o.Font().SetSize(60); }},
        {"caption", [](TGSuperText& o) { o.SetCaption(QStringLiteral("Longer")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs at zoom 1.5, so sizes are compared unzoomed while the shown bounds are
        // checked on their own.
        page.SetZoom(1.5f);
        TGSuperText* o = placed(QRect(10, 20, 300, 200));
        {
            // A shadow of 20 downward is set up as its own step, and the history is cleared before
            // the change under test.
            DocumentChange setup(*o, QStringLiteral("Shadow"));
            o->SetShadowDepth(20);
            o->SetShadowOrientation(sdDown);
        }
        // For the caption the bounds are stored as 3 x 300, so the longer caption has to change
        // the size.
        if (QByteArray(c.name) == "caption")
            storeBounds(*o, QRect(o->BoundsRect().topLeft(), QSize(3, 300)));
        paintPage(page);
        page.History().clear();
        const QRect before = o->UnzoomedBounds();
        {
            // The setter runs inside a DocumentChange scope; the resize it causes must land in
            // that same step, the only one in the history.
            DocumentChange change(*o, QString::fromLatin1(c.name));
            c.change(*o);
        }
        const QRect after = o->UnzoomedBounds();
        EXPECT_NE(after.size(), before.size());
        // The gradient follows the new shown size at once.
        EXPECT_EQ(o->GradientBitmap().size(), o->BoundsRect().size());
        EXPECT_EQ(page.History().count(), 1);
        const QRect shown = o->BoundsRect();
        paintPage(page);
        // Painting leaves alone the bounds the setter gave, and later those undo restored.
        EXPECT_EQ(o->BoundsRect(), shown);
        page.History().undo();
        // Undo gives back the unzoomed bounds exactly.
        EXPECT_EQ(o->UnzoomedBounds(), before);
        const QRect undone = o->BoundsRect();
        paintPage(page);
        EXPECT_EQ(o->BoundsRect(), undone);
        EXPECT_FALSE(page.ChangedOutsideHistory());
        page.History().clear();
        // Objects are deleted and the zoom set back so each case starts on an empty page at 1.0.
        page.DeleteAllObjects();
        page.SetZoom(1.0f);
    }
}
