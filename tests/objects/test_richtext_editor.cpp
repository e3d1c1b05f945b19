// The "Rich Text Editor" window: its controls and texts, the editing area sized to the object
// at its zoom, the zoom buttons, what Ok and Cancel hand back, and the editor installed as the
// object's "Edit" command.
#include "objects/richtext/tgprichbaselabel.h"
#include "objects/richtext/ui/richtextdialogs.h"
#include "objects/richtext/ui/trichtextlabeleditor.h"
#include "richtext/rtfreader.h"
#include "richtext/ui/richedit.h"
#include "richtext/ui/richtoolbar.h"
#include "surface/history.h"
#include "surface/tgbasepanel.h"
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A one-word RTF document with a single Arial font; its plain text is "Hello", which later tests
// read back through toPlainText or RtfPlainText.
const QByteArray kWord = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                         "\\viewkind4\\pard\\f0\\fs20 Hello\\par\r\n}";

} // namespace

TEST(RichTextEditor, WindowControlsAndWhatsThisTexts)
{
    TRichTextLabelEditor e;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Rich Text Editor"));
    // The height is checked exactly, but the width only as at least 601, leaving room for the
    // toolbar to need more.
    EXPECT_EQ(e.height(), 343);
    EXPECT_GE(e.width(), 601);
    // Every command of the bar is in view, none behind the extension arrow.
    e.show();
    // Showing the window and processing events lets the toolbar lay itself out, so widgetForAction
    // can tell which buttons ended up in view; separators and hidden actions have no button to
    // check.
    QApplication::processEvents();
    for (QAction* a : e.ToolBar()->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QWidget* w = e.ToolBar()->widgetForAction(a);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible()) << a->text().toStdString();
    }
    e.hide();
    EXPECT_TRUE(e.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(e.OkButton()->isDefault());
    EXPECT_EQ(e.OkButton()->text(), QStringLiteral("Ok"));
    EXPECT_EQ(e.CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(e.HelpButton()->text(), QStringLiteral("Help"));
    EXPECT_EQ(TRichTextLabelEditor::kHelpContext, 40013);
    EXPECT_EQ(e.ZoomInButton()->toolTip(), QStringLiteral("Zoom In"));
    EXPECT_EQ(e.ZoomOutButton()->toolTip(), QStringLiteral("Zoom Out"));
    // The zoom buttons sit on the toolbar itself, not in the row with Ok, Cancel and Help.
    EXPECT_EQ(e.ZoomInButton()->parentWidget(), e.ToolBar());
    EXPECT_FALSE(e.Editor()->tabChangesFocus());
    EXPECT_EQ(e.Editor()->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(e.Panel()->frameShape(), QFrame::Box);
    // The bar acts on this editor, so its font, size and alignment commands change the text being
    // edited.
    EXPECT_EQ(e.ToolBar()->Editor(), e.Editor());
    ASSERT_NE(e.ToolBar()->NormalAction(), nullptr);
    ASSERT_NE(e.ToolBar()->AlignJustifyAction(), nullptr);
    // The size list starts at 8.
    EXPECT_EQ(e.ToolBar()->FontSize()->itemText(0), QStringLiteral("8"));
    const struct
    {
        QWidget* control;
        const char* text;
    } texts[] = {
        {e.OkButton(), "Click to accept and return to the previous screen"},
        {e.CancelButton(), "Click to cancel and return to the previous screen"},
        {e.HelpButton(), "Click to bring up Windows Help for the program"},
        {e.Editor(), "Enter your rich text here"},
        {e.ToolBar(), "Change fonts and attributes with this toolbar, and also use the plus (+) "
                      "and minus(-) buttons to zoom in and out."},
    };
    // Each What's This text is looked up through the window's own WhatsThis helper, control by
    // control.
    for (const auto& t : texts)
        EXPECT_EQ(e.WhatsThis()->TextOf(t.control), QString::fromLatin1(t.text));
    // With the help folder set, clicking Help opens this window's page; the help window is closed
    // and the folder set back afterwards so later tests start without them.
    SetHelpFolder(ORV_HELP_DIR);
    QTest::mouseClick(e.HelpButton(), Qt::LeftButton);
    EXPECT_EQ(HelpWindow()->CurrentPage(), QStringLiteral("rich-text.html"));
    HelpWindow()->close();
    SetHelpFolder(QString());
}

TEST(RichTextEditor, OpensAtTheObjectsSizeZoomRoundedAndBackground)
{
    TGBasePanel surface;
    surface.SetSize(800, 600);
    auto* o = new TGPRichBaseLabel(&surface);
    o->Loaded();
    surface.PlaceObject(o, QRect(10, 10, 200, 60));
    o->SetRtf(kWord);
    surface.SetZoom(0.9f);
    // At a surface zoom of 0.9 the object paints at 89 %, yet the editor opens at 90 %, its zoom
    // rounded rather than taken as painted.
    ASSERT_EQ(o->PaintZoomPercent(), 89);

    const struct
    {
        bool transparent;
        QColor background;
    } looks[] = {{true, Qt::white}, {false, QColor(0x56, 0x34, 0x12)}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.transparent);
        o->SetTransparent(look.transparent);
        o->SetBGColor(0x00123456);
        TRichTextLabelEditor e;
        e.LoadFrom(*o);
        EXPECT_EQ(e.ZoomPercent(), 90);
        // The area is the object's size at 90 %: 200 x 0.9 = 180 and 60 x 0.9 = 54; the boxed
        // panel adds one pixel on every side, giving 182 x 56.
        EXPECT_EQ(e.AreaSize(), QSize(180, 54));
        EXPECT_EQ(e.Panel()->size(), QSize(182, 56));
        // The page keeps the object's unzoomed size at 15 twips a pixel: 200 x 15 = 3000 and 60 x
        // 15 = 900.
        EXPECT_EQ(e.Editor()->PageWidthTwips(), 200 * 15);
        EXPECT_EQ(e.Editor()->PageHeightTwips(), 60 * 15);
        EXPECT_EQ(e.Editor()->palette().color(QPalette::Base), look.background);
        EXPECT_EQ(e.Panel()->palette().color(QPalette::Window), look.background);
        EXPECT_EQ(e.Editor()->toPlainText(), QStringLiteral("Hello"));
        // The caret starts at the beginning of the loaded text.
        EXPECT_EQ(e.Editor()->textCursor().position(), 0);
    }
}

TEST(RichTextEditor, ZoomButtonsStepWithinTheirLimitsAndResizeTheArea)
{
    TRichTextLabelEditor e;
    // The area of 171 x 45 is 90 % of the 190 x 50 that the steps below show at 100 %.
    e.Load(kWord, true, clWhite, QSize(171, 45), QSize(190, 50), 90);
    // Each click moves the zoom by 10 % and the area is the page size times the zoom, e.g. 190 x
    // 0.8 = 152 and 50 x 0.8 = 40; a click past 100 % or below 50 % leaves everything as it is.
    const struct
    {
        QToolButton* button;
        int zoom;
        QSize area;
    } steps[] = {
        {e.ZoomInButton(), 100, {190, 50}},
        {e.ZoomInButton(), 100, {190, 50}}, // at 100 % nothing happens
        {e.ZoomOutButton(), 90, {171, 45}},
        {e.ZoomOutButton(), 80, {152, 40}},
        {e.ZoomOutButton(), 70, {133, 35}},
        {e.ZoomOutButton(), 60, {114, 30}},
        {e.ZoomOutButton(), 50, {95, 25}},
        {e.ZoomOutButton(), 50, {95, 25}}, // it stops at 50 %
        {e.ZoomInButton(), 60, {114, 30}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.zoom);
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(e.ZoomPercent(), s.zoom);
        EXPECT_EQ(e.Editor()->ZoomPercent(), s.zoom);
        EXPECT_EQ(e.AreaSize(), s.area);
        // The panel stays two pixels larger than the area at every zoom.
        EXPECT_EQ(e.Panel()->size(), s.area + QSize(2, 2));
    }
    // Zooming neither changes the text nor its page.
    EXPECT_EQ(e.Text(), kWord);
    EXPECT_EQ(e.Editor()->PageWidthTwips(), 190 * 15);
}

TEST(RichTextEditor, TextHandedBack)
{
    // Text hands back the loaded bytes untouched when nothing was edited, even bytes that are not
    // RTF; an emptied editor gives no bytes at all, and typed text comes back as new RTF.
    const struct
    {
        const char* name;
        QByteArray loaded;
        std::function<void(RichEdit&)> edit;
        std::function<void(const QByteArray&)> check;
    } cases[] = {
        {"unchanged: the bytes loaded", kWord, [](RichEdit&) {},
         [](const QByteArray& t) { EXPECT_EQ(t, kWord); }},
        {"bytes that are not RTF, unchanged", "not rtf at all", [](RichEdit&) {},
         [](const QByteArray& t) { EXPECT_EQ(t, QByteArray("not rtf at all")); }},
        {"emptied: nothing", kWord, [](RichEdit& e) { e.clear(); },
         [](const QByteArray& t) { EXPECT_TRUE(t.isEmpty()); }},
        {"typed", QByteArray(),
         [](RichEdit& e) {
             e.setFocus();
             QTest::keyClicks(&e, QStringLiteral("Good day"));
             // The ü is inserted directly so the RTF handed back has to carry a character outside
             // ASCII.
             e.insertPlainText(QStringLiteral(" \u00fc"));
         },
         [](const QByteArray& t) {
             EXPECT_TRUE(t.startsWith("{\\rtf1\\ansi"));
             EXPECT_EQ(RtfPlainText(t), QStringLiteral("Good day \u00fc"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRichTextLabelEditor e;
        // Area and page are the same size at 100 %, so no zoom is in play.
        e.Load(c.loaded, true, clWhite, QSize(190, 33), QSize(190, 33), 100);
        c.edit(*e.Editor());
        c.check(e.Text());
    }
}

TEST(RichTextEditor, OkAndCancelThroughTheObjectsEditCommand)
{
    // InstallRichTextDialogs sets the label's hooks so EditRichText opens this window; both hooks
    // are reset at the end of the test.
    InstallRichTextDialogs();
    TGBasePanel surface;
    surface.SetSize(800, 600);
    auto* o = new TGPRichBaseLabel(&surface);
    o->Loaded();
    surface.PlaceObject(o, QRect(10, 10, 200, 60));
    o->SetRtf(kWord);
    // Clearing the history first lets the counts below be exactly 0 or 1.
    surface.History().clear();

    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        bool seen = false;
        // EditRichText runs the window modally and returns only once it closes, so the typing and
        // the click are queued on a zero timer to run inside that modal loop.
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<TRichTextLabelEditor*>(QApplication::activeModalWidget());
            ASSERT_NE(e, nullptr);
            seen = true;
            e->Editor()->selectAll();
            QTest::keyClicks(e->Editor(), QStringLiteral("Bye"));
            QTest::mouseClick(ok ? e->OkButton() : e->CancelButton(), Qt::LeftButton);
        });
        // Cancel must leave "Hello" and no history entry; Ok takes "Bye" as one undoable step.
        o->EditRichText();
        EXPECT_TRUE(seen);
        EXPECT_EQ(RtfPlainText(o->Rtf()), ok ? QStringLiteral("Bye") : QStringLiteral("Hello"));
        EXPECT_EQ(surface.History().count(), ok ? 1 : 0);
    }
    // Undoing the one step Ok made brings back the exact bytes first set.
    surface.History().undo();
    EXPECT_EQ(o->Rtf(), kWord);
    TGPRichBaseLabel::EditRichTextHook = {};
    TGPRichBaseLabel::ChooseColorHook = {};
}

TEST(RichTextEditor, EnterInTheFontListsAppliesAndKeepsTheWindowOpen)
{
    TRichTextLabelEditor e;
    e.Load(kWord, true, clWhite, QSize(190, 33), QSize(190, 33), 100);
    e.show();
    // Waiting for the window to be exposed lets the toolbar settle at its first width before
    // visibility is checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    // At the window's first width the zoom buttons are on view, not behind the bar's arrow.
    EXPECT_TRUE(e.ZoomInButton()->isVisible());
    EXPECT_TRUE(e.ZoomOutButton()->isVisible());

    const struct
    {
        const char* name;
        QComboBox* list;
        QString typed;
        std::function<void(const QTextCharFormat&)> check;
    } cases[] = {
        {"size", e.ToolBar()->FontSize(), QStringLiteral("20"),
         [](const QTextCharFormat& f) { EXPECT_EQ(f.fontPointSize(), 20.0); }},
        {"name", e.ToolBar()->FontName(), QStringLiteral("Liberation Mono"),
         [](const QTextCharFormat& f) {
             EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Mono"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Selecting all makes the font change apply to the whole text, so currentCharFormat shows
        // it.
        e.Editor()->selectAll();
        c.list->setFocus();
        c.list->lineEdit()->setText(c.typed);
        // The key goes to whatever widget holds focus after setFocus, as a real key press would.
        QWidget* typing = QApplication::focusWidget();
        ASSERT_NE(typing, nullptr);
        // Return in a font list must apply the typed value and hand focus back to the editor
        // without reaching the default Ok button: the window stays shown and result stays 0.
        QTest::keyClick(typing, Qt::Key_Return);
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.result(), 0);
        EXPECT_TRUE(e.Editor()->hasFocus());
        c.check(e.Editor()->currentCharFormat());
    }
}
