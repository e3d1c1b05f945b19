// The rich text object on a page: its stream record, its look (background, transparency,
// border, text at the zoom), its menu commands as steps of the history, placing it with the
// rich text tool, and printing it.
#include "calendar/calpanel32.h"
#include "objects/richtext/tgprichbaselabel.h"
#include "print/basereport.h"
#include "surface/history.h"
#include "surface/streamobjects.h"
#include "surface/tmenu.h"
#include "tests/calendar/document_bytes.h"
#include "tests/support/menus.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// One word as another word processor writes it: the object must keep these bytes as they are.
const QByteArray kWord = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                         "\\viewkind4\\pard\\f0\\fs20 Hello\\par\r\n}";

// RTF of one line in Arial at `halfPoints` half-points. The default of 96 is 48 points.
QByteArray bigText(const QByteArray& text, int halfPoints = 96)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs" + QByteArray::number(halfPoints) +
           " " + text + "\\par}";
}

// A calendar page with rich text objects, saved, counting the document's change notices.
struct Page
{
    // Declared before `page`, which it owns, so it is destroyed after the page has left its
    // children.
    QObject owner;
    TCalendarPanel32 page{&owner};
    int notices = 0;

    Page()
    {
        RegisterRichTextClasses();
        page.SetSize(900, 700);
        // Marked saved so Modified() starts false. Both the label callback and the documentChanged
        // signal add to `notices`.
        page.MarkSaved();
        page.LabelChangedEvent = [this](QObject*) { ++notices; };
        QObject::connect(&page, &TGBasePanel::documentChanged, [this] { ++notices; });
    }
    ~Page()
    {
        // The hook lambdas set by tests capture their locals by reference. Emptying the static
        // hooks here keeps them from outliving those locals.
        page.History().clear();
        TGPRichBaseLabel::EditRichTextHook = {};
        TGPRichBaseLabel::ChooseColorHook = {};
    }

    // After placing and filling the object it clears history, the saved flag and `notices`.
    // History counts, Modified() and notices then see only the test's own actions.
    TGPRichBaseLabel* add(const QRect& rect, const QByteArray& rtf = {})
    {
        auto* o = new TGPRichBaseLabel(page.ObjectOwner());
        o->Loaded();
        page.PlaceObject(o, rect);
        o->SetRtf(rtf);
        page.History().clear();
        page.MarkSaved();
        notices = 0;
        return o;
    }
    // The image is at least the page's size, grown to 10 pixels past the object's bottom-right.
    // Untouched pixels keep `background`. Paint is called through const_cast because it is not
    // const.
    QImage paint(const TGPRichBaseLabel& o, QColor background = Qt::magenta)
    {
        const QRect b = o.BoundsRect();
        QImage image(std::max(page.Width(), b.right() + 10),
                     std::max(page.Height(), b.bottom() + 10), QImage::Format_RGB32);
        image.fill(background);
        QPainter p(&image);
        const_cast<TGPRichBaseLabel&>(o).Paint(p);
        return image;
    }
};

// Writes the one component to a memory buffer. Tests compare these bytes exactly.
QByteArray record(const TGGraphicControl& o)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamWriter w(&buffer);
    WriteComponent(w, o);
    return buffer.data();
}

// Scans `within` inclusively. The result is null when every pixel there is the background.
QRect inkBox(const QImage& image, QColor background, const QRect& within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The ink width of each line of text inside a rectangle (a line: a run of rows holding ink).
QList<int> inkLineWidths(const QImage& image, QColor background, const QRect& within)
{
    QList<int> widths;
    QRect line;
    // Runs one row past the bottom with an empty row so that a line of ink touching the bottom is
    // still closed. Ink rows 5..9 and 14..20, for example, give two widths.
    for (int y = within.top(); y <= within.bottom() + 1; ++y) {
        QRect row;
        if (y <= within.bottom())
            row = inkBox(image, background, QRect(within.left(), y, within.width(), 1));
        if (!row.isNull()) {
            line |= row;
        } else if (!line.isNull()) {
            widths << line.width();
            line = QRect();
        }
    }
    return widths;
}

} // namespace

// The record is spelled out value by value. 190 is written as a 16-bit integer, while 10, 20 and
// 33 are written as 8-bit ones.
TEST(RichTextStream, RecordsSpelledOut)
{
    RegisterRichTextClasses();
    TGPRichBaseLabel o;
    o.SetName(QStringLiteral("Special1"));
    EXPECT_EQ(o.BoundsRect(), QRect(0, 0, 190, 33));
    o.SetBounds(10, 20, 190, 33);
    auto head = [] {
        Bytes b;
        b.signature().name("TGPRichBaseLabel").name("Special1");
        b.name("Left").i8(10).name("Top").i8(20).name("Width").i16(190).name("Height").i8(33);
        b.name("Locked").boolean(false).name("Unselectable").boolean(false);
        return b;
    };
    // An empty text writes no Data; the other three values are always written.
    Bytes empty = head();
    empty.name("BorderStyle").ident("bsSingle").name("Transparent").boolean(true);
    empty.name("BGColor").ident("clWhite").end().end();
    EXPECT_EQ(record(o).toHex(' '), QByteArray(empty).toHex(' '));

    // A text is its RTF followed by exactly four zero bytes, before the other values.
    o.SetRtf(kWord);
    o.SetBorderStyle(bsNone);
    o.SetTransparent(false);
    o.SetBGColor(0x00123456);
    Bytes full = head();
    full.name("RTFText.Data").binary(kWord + QByteArray(4, '\0'));
    full.name("BorderStyle").ident("bsNone").name("Transparent").boolean(false);
    full.name("BGColor").i32(0x00123456).end().end();
    const QByteArray written = record(o);
    EXPECT_EQ(written.toHex(' '), QByteArray(full).toHex(' '));

    // Read back, the object has every value and its menu.
    QByteArray list = QByteArray("\x01", 1) + written + QByteArray(1, '\0');
    QBuffer in(&list);
    in.open(QIODevice::ReadOnly);
    TStreamReader r(&in);
    QObject owner;
    const TObjectListResult result = ReadObjectList(r, &owner, nullptr);
    ASSERT_FALSE(result.error.has_value());
    ASSERT_EQ(result.objects.size(), 1);
    auto* back = qobject_cast<TGPRichBaseLabel*>(result.objects.first());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Rtf(), kWord);
    EXPECT_EQ(back->BorderStyle(), bsNone);
    EXPECT_FALSE(back->Transparent());
    EXPECT_EQ(back->BGColor(), TColor(0x00123456));
    // Reading must also build the menu, with the Border item matching bsNone, and set OnEdit.
    ASSERT_NE(back->ObjectMenu(), nullptr);
    EXPECT_FALSE(back->BorderMenuItem()->isChecked());
    EXPECT_TRUE(back->OnEdit != nullptr);
}

// Three objects: one with no text and a negative left, and colours given both as names and as hex
// numbers. They are read, painted and written back, and the written bytes must equal the read
// bytes.
TEST(RichTextStream, ADocumentWithRichTextIsWrittenBackByteForByte)
{
    RegisterRichTextClasses();
    auto rich = [](const QByteArray& name, int left, const QByteArray& rtf, bool transparent,
                   const QByteArray& color) {
        Bytes b;
        b.signature().name("TGPRichBaseLabel").name(name);
        b.name("Left").integer(left).name("Top").i16(300).name("Width").i16(250);
        b.name("Height").i8(80).name("Locked").boolean(false).name("Unselectable").boolean(true);
        if (!rtf.isEmpty())
            b.name("RTFText.Data").binary(rtf + QByteArray(4, '\0'));
        b.name("BorderStyle").ident("bsSingle").name("Transparent").boolean(transparent);
        b.name("BGColor");
        // Colour values beginning with "cl" go as identifiers. Others are parsed as hex and
        // written as integers.
        if (color.startsWith("cl"))
            b.ident(color);
        else
            b.integer(color.toInt(nullptr, 16));
        return QByteArray(b.end().end());
    };
    DocumentSpec spec;
    spec.objects = {
        rich("Component0", 10, kWord, true, "clWhite"),
        rich("Component1", 400,
             "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
             "{\\f1\\fmodern Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
             "\\pard\\qc\\f0\\fs28\\cf1 Gr\\'fc\\'dfe \\b bold\\b0\\par\\pard\\qr\\f1\\fs16 "
             "right\\par}",
             false, "C0FFEE"),
        rich("Component2", -20, QByteArray(), false, "clYellow"),
    };
    const QByteArray bytes = documentBytes(spec);
    QObject owner;
    TCalendarPanel32 page;
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    page.ReadDocument(&in, &owner);
    ASSERT_EQ(page.Objects().size(), 3);
    // Painting reads the text but changes nothing that is saved.
    QImage image(page.Width(), page.Height(), QImage::Format_RGB32);
    QPainter p(&image);
    for (TGGraphicControl* o : page.Objects())
        o->Paint(p);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    page.WriteDocument(&out);
    EXPECT_EQ(out.data().toHex(' '), bytes.toHex(' '));
}

// The page's magenta shows wherever the object paints nothing.
TEST(RichTextPaint, BackgroundTransparencyAndBorder)
{
    const QColor page = Qt::magenta;
    const struct
    {
        const char* name;
        bool transparent;
        TColor color;
        TBorderStyle border;
        QColor inside;
        QColor edge;
    } cases[] = {
        {"transparent, framed", true, clYellow, bsSingle, page, Qt::black},
        {"transparent, no frame", true, clYellow, bsNone, page, page},
        {"opaque, framed", false, clYellow, bsSingle, Qt::yellow, Qt::black},
        {"opaque, no frame", false, 0x00123456, bsNone, QColor(0x56, 0x34, 0x12),
         QColor(0x56, 0x34, 0x12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page p;
        TGPRichBaseLabel* o = p.add(QRect(40, 30, 120, 50));
        o->SetTransparent(c.transparent);
        o->SetBGColor(c.color);
        o->SetBorderStyle(c.border);
        const QImage image = p.paint(*o, page);
        EXPECT_EQ(image.pixelColor(80, 55), c.inside);
        // The inclusive corners of the 120 by 50 rectangle at (40, 30).
        for (QPoint corner : {QPoint(40, 30), QPoint(159, 30), QPoint(40, 79), QPoint(159, 79)})
            EXPECT_EQ(image.pixelColor(corner), c.edge) << corner.x() << "," << corner.y();
        // Nothing outside the object's rectangle is touched.
        EXPECT_TRUE(QRect(40, 30, 120, 50).contains(inkBox(image, page, image.rect())) ||
                    inkBox(image, page, image.rect()).isNull());
    }
}

// The zoom used for painting is truncated to whole percent, while the zoom for editing is rounded.
// The text keeps its page size, so lines break in the same places at any zoom.
TEST(RichTextPaint, TextIsPaintedAtTheZoomTruncatedWithTheSameLineBreaks)
{
    Page p;
    // A zoom of 0.9 held as a single-precision value lies just below 0.9.
    ASSERT_LT(double(0.9f), 0.9);
    TGPRichBaseLabel* wide = p.add(QRect(0, 0, 800, 100), bigText("MMMMMMMMMMMM"));
    TGPRichBaseLabel* wrapped =
        p.add(QRect(0, 120, 160, 500),
              bigText("one two three four five six seven eight nine ten eleven twelve", 24));
    wide->SetBorderStyle(bsNone);
    wrapped->SetBorderStyle(bsNone);
    const QColor white = Qt::white;
    const QImage at100 = p.paint(*wide, white);
    const int ink100 = inkBox(at100, white, wide->BoundsRect()).width();
    const QList<int> lines100 =
        inkLineWidths(p.paint(*wrapped, white), white, wrapped->BoundsRect());
    // Over 400 pixels wide, so one percent of zoom is at least 4 pixels and the difference between
    // 89 and 90 percent can be seen.
    ASSERT_GT(ink100, 400);
    ASSERT_GE(lines100.size(), 3);

    p.page.SetZoom(0.9f);
    // 0.9f truncates to 89, and the edit zoom reports 90.
    EXPECT_EQ(wide->PaintZoomPercent(), 89);
    EXPECT_EQ(wide->EditZoomPercent(), 90);
    EXPECT_EQ(wide->TextPageSize(), QSize(800, 100));
    const int ink = inkBox(p.paint(*wide, white), white, wide->BoundsRect()).width();
    // 89 %, not 90 %: the difference is several pixels on a text this wide.
    EXPECT_NEAR(ink, ink100 * 0.89, 2.0);
    EXPECT_LT(ink, ink100 * 0.90 - 2.0);

    // Each line holds the same words at every zoom: its width scales with the zoom.
    for (float zoom : {0.5f, 0.9f, 1.5f, 2.0f}) {
        SCOPED_TRACE(zoom);
        p.page.SetZoom(zoom);
        const QList<int> lines =
            inkLineWidths(p.paint(*wrapped, white), white, wrapped->BoundsRect());
        ASSERT_EQ(lines.size(), lines100.size());
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i], lines100[i] * wrapped->PaintZoomPercent() / 100.0, 3.0) << i;
    }
}

TEST(RichTextMenu, ItemsAndCheckMarks)
{
    Page p;
    TGPRichBaseLabel* o = p.add(QRect(10, 10, 100, 40));
    const QStringList captions = Captions(o->ObjectMenu());
    const QStringList own =
        captions.mid(captions.indexOf(QStringLiteral("Center Horizontally")) + 1);
    // Only the items after "Center Horizontally" belong to this object. A new object starts
    // transparent and framed.
    EXPECT_EQ(own, (QStringList{"-", "Transparent", "Background Color", "Border", "Edit"}));
    // Prepare sets the check marks from the object's current state. Check marks are tested only
    // after it.
    o->ObjectMenu()->Prepare();
    EXPECT_TRUE(o->TransparentMenuItem()->isChecked());
    EXPECT_TRUE(o->BorderMenuItem()->isChecked());
    FindItem(o->ObjectMenu(), "Transparent")->trigger();
    FindItem(o->ObjectMenu(), "Border")->trigger();
    o->ObjectMenu()->Prepare();
    EXPECT_FALSE(o->Transparent());
    EXPECT_EQ(o->BorderStyle(), bsNone);
    EXPECT_FALSE(o->TransparentMenuItem()->isChecked());
    EXPECT_FALSE(o->BorderMenuItem()->isChecked());
}

// Each command must add exactly one history step. Undo must return the record byte for byte and
// clear Modified, and redo must bring back the bytes written after the command.
TEST(RichTextMenu, EachCommandIsOneStepThatUndoesToTheBytesBefore)
{
    const struct
    {
        const char* caption;
        std::function<void(TGPRichBaseLabel&)> check;
    } commands[] = {
        {"Transparent", [](TGPRichBaseLabel& o) { EXPECT_FALSE(o.Transparent()); }},
        {"Border", [](TGPRichBaseLabel& o) { EXPECT_EQ(o.BorderStyle(), bsNone); }},
        {"Background Color",
         [](TGPRichBaseLabel& o) {
             // A transparent object becomes opaque with the chosen colour.
             EXPECT_EQ(o.BGColor(), clAqua);
             EXPECT_FALSE(o.Transparent());
         }},
        {"Edit", [](TGPRichBaseLabel& o) { EXPECT_EQ(o.Rtf(), bigText("Edited")); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.caption);
        Page p;
        TGPRichBaseLabel* o = p.add(QRect(10, 10, 200, 60), kWord);
        int dialogs = 0;
        // The colour hook receives the current colour, white for a new object, and answers aqua.
        // The edit hook receives the object and its current RTF.
        TGPRichBaseLabel::ChooseColorHook = [&](TGPRichBaseLabel&, TColor& color) {
            ++dialogs;
            EXPECT_EQ(color, clWhite);
            color = clAqua;
            return true;
        };
        TGPRichBaseLabel::EditRichTextHook = [&](TGPRichBaseLabel& obj, QByteArray& rtf) {
            ++dialogs;
            EXPECT_EQ(&obj, o);
            EXPECT_EQ(rtf, kWord);
            rtf = bigText("Edited");
            return true;
        };
        const QByteArray before = record(*o);
        FindItem(o->ObjectMenu(), c.caption)->trigger();
        c.check(*o);
        EXPECT_EQ(p.page.History().count(), 1);
        EXPECT_TRUE(p.page.Modified());
        EXPECT_GE(p.notices, 1);
        const QByteArray after = record(*o);
        p.page.History().undo();
        EXPECT_EQ(record(*o).toHex(' '), before.toHex(' '));
        EXPECT_FALSE(p.page.Modified());
        p.page.History().redo();
        EXPECT_EQ(record(*o).toHex(' '), after.toHex(' '));
    }
}

// Hooks that return false leave the object alone, even though they changed their out-parameter. OK
// with an unchanged text adds no step either.
TEST(RichTextMenu, CancelledDialogsAndAnUnchangedTextLeaveNoStep)
{
    Page p;
    TGPRichBaseLabel* o = p.add(QRect(10, 10, 200, 60), kWord);
    TGPRichBaseLabel::ChooseColorHook = [](TGPRichBaseLabel&, TColor& color) {
        color = clRed;
        return false;
    };
    bool ok = false;
    TGPRichBaseLabel::EditRichTextHook = [&](TGPRichBaseLabel&, QByteArray& rtf) {
        rtf = bigText("never taken");
        return ok;
    };
    o->ChooseBackgroundColor();
    o->EditRichText();
    // Ok with the very text the object holds changes nothing either.
    ok = true;
    TGPRichBaseLabel::EditRichTextHook = [&](TGPRichBaseLabel&, QByteArray&) { return ok; };
    o->EditRichText();
    EXPECT_EQ(o->Rtf(), kWord);
    EXPECT_TRUE(o->Transparent());
    EXPECT_EQ(o->BGColor(), clWhite);
    EXPECT_EQ(p.page.History().count(), 0);
    EXPECT_FALSE(p.page.Modified());
}

// Turning Transparent on after a background colour keeps the colour but shows the page through.
// Each command is its own step, two in all. clLime paints as pure green.
TEST(RichTextMenu, TransparentAfterABackgroundColourShowsThePageAndKeepsTheColour)
{
    Page p;
    TGPRichBaseLabel* o = p.add(QRect(10, 10, 100, 40));
    TGPRichBaseLabel::ChooseColorHook = [](TGPRichBaseLabel&, TColor& color) {
        color = clLime;
        return true;
    };
    FindItem(o->ObjectMenu(), "Background Color")->trigger();
    EXPECT_EQ(p.paint(*o).pixelColor(50, 30), QColor(Qt::green));
    FindItem(o->ObjectMenu(), "Transparent")->trigger();
    EXPECT_TRUE(o->Transparent());
    EXPECT_EQ(o->BGColor(), clLime);
    EXPECT_EQ(p.paint(*o).pixelColor(50, 30), QColor(Qt::magenta));
    EXPECT_EQ(p.page.History().count(), 2);
}

// At zoom 0.75 the tool places the object from the band as opaque and framed. It edits it at once
// with that zoom and returns the panel to pointing. The text page is the band divided by the zoom:
// 150 / 0.75 = 200 and 45 / 0.75 = 60.
TEST(RichTextTool, PlacedOpaqueFramedAndEditedAtOnce)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        Page p;
        p.page.SetZoom(0.75f);
        int edits = 0;
        TGPRichBaseLabel::EditRichTextHook = [&](TGPRichBaseLabel& o, QByteArray& rtf) {
            ++edits;
            EXPECT_FALSE(o.Transparent());
            EXPECT_EQ(o.BorderStyle(), bsSingle);
            EXPECT_EQ(o.EditZoomPercent(), 75);
            rtf = kWord;
            return ok;
        };
        p.page.SetPanelState(psRichLabel);
        QRect band(60, 80, 150, 45);
        p.page.CreateObjectForTool(band);
        ASSERT_EQ(p.page.Objects().size(), 1);
        auto* o = qobject_cast<TGPRichBaseLabel*>(p.page.Objects().first());
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(edits, 1);
        EXPECT_EQ(o->BoundsRect(), QRect(60, 80, 150, 45));
        EXPECT_EQ(o->TextPageSize(), QSize(200, 60));
        EXPECT_EQ(p.page.PanelState(), psPointing);
        // Cancel leaves the new object with an empty text.
        EXPECT_EQ(o->Rtf(), ok ? kWord : QByteArray());
        // Cancelled: a white box with a black frame.
        const QImage image = p.paint(*o);
        EXPECT_EQ(image.pixelColor(62, 82), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(60, 80), QColor(Qt::black));
        // (209, 124) is the band's inclusive bottom-right corner: 60 + 150 - 1 and 80 + 45 - 1.
        EXPECT_EQ(image.pixelColor(209, 124), QColor(Qt::black));
    }
}

// Printing places the object by its page position, with the page at 96 pixels per inch and the
// screen's zoom left out. The sheet is 4 inches square at 192 dots per inch.
TEST(RichTextPrint, ARecordingOverTheObjectsPlaceAtZoomOne)
{
    Page p;
    TGPRichBaseLabel* o = p.add(QRect(48, 96, 192, 96), bigText("Ab", 40));
    o->SetTransparent(false);
    o->SetBGColor(clYellow);
    // The screen's zoom does not reach the paper.
    p.page.SetZoom(0.6f);

    // A sheet of 4 x 4 inches at 192 dots per inch, printed with offsets of 0.25 and 0.5 inch.
    QImage sheet(768, 768, QImage::Format_RGB32);
    sheet.fill(Qt::cyan);
    {
        QPainter painter(&sheet);
        TBaseReport report(&painter, 192, 192);
        o->PrintTo(&report, 0.25, 0.5);
    }
    // The object spans 2 x 1 inch from (0.75, 1.5) inch: dots 144..527 across, 288..479 down.
    const QRect place(144, 288, 384, 192);
    // Dot 143 lies just outside the left edge and dot 144 is the first dot of the frame.
    EXPECT_EQ(sheet.pixelColor(143, 300), QColor(Qt::cyan));
    EXPECT_EQ(sheet.pixelColor(144, 300), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(145, 300), QColor(Qt::black)); // 1/96 inch: two dots
    EXPECT_EQ(sheet.pixelColor(146, 300), QColor(Qt::yellow));
    EXPECT_EQ(sheet.pixelColor(200, 287), QColor(Qt::cyan));
    EXPECT_EQ(sheet.pixelColor(200, 288), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(200, 479), QColor(Qt::black));
    // Dot 479 is the last frame dot at the bottom and 480 is outside. Likewise 527 is the last dot
    // on the right and 528 is outside.
    EXPECT_EQ(sheet.pixelColor(200, 480), QColor(Qt::cyan));
    EXPECT_EQ(sheet.pixelColor(527, 300), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(528, 300), QColor(Qt::cyan));
    // The text is there, at twice the size it has on the screen at zoom 1.
    const QRect ink = inkBox(sheet, Qt::yellow, place.adjusted(4, 4, -4, -4));
    EXPECT_FALSE(ink.isEmpty());
    // Zoom 1 for the screen image, so the text on paper should be twice its screen height at 192
    // against 96 dots per inch, within 3 dots.
    p.page.SetZoom(1.0f);
    const QRect screenInk =
        inkBox(p.paint(*o, Qt::yellow), Qt::yellow, o->BoundsRect().adjusted(2, 2, -2, -2));
    EXPECT_NEAR(ink.height(), 2 * screenInk.height(), 3);
}
