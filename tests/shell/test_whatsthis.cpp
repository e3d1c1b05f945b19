/*
 * Tests the What's this help and the help window. TWhatsThis holds texts for a dialog's controls
 * and shows them in a TWhatsThisPopup, reached through a control's context menu, through pointer
 * mode started by its button, or through ShowFor. Clicking the popup's more line, or pressing F1
 * in it, hands the help context given at construction to OnHelp. THelpWindow turns context numbers
 * into HTML pages under the folder set by SetHelpFolder. InstallHelpKey makes F1 press a visible
 * Help button, open the context named on the widget or a parent, or else open the contents. The
 * help tests reset the folder with SetHelpFolder(QString()) when done.
 */
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A dialog with a check box, a group box holding a label, and an unregistered check box.
struct SampleDialog
{
    // The help context given here is what OnHelp later receives; the tests expect exactly {40012}.
    SampleDialog() : help(&dialog, 40012)
    {
        auto* layout = new QVBoxLayout(&dialog);
        check = new QCheckBox("Shadow");
        group = new QGroupBox("Fill");
        inner = new QLabel("Gradient", group);
        (new QVBoxLayout(group))->addWidget(inner);
        plain = new QCheckBox("Plain");
        layout->addWidget(help.PointerButton());
        layout->addWidget(check);
        layout->addWidget(group);
        layout->addWidget(plain);
        // plain is left out on purpose: it gets no custom context menu, and ShowFor returns
        // nullptr for it.
        help.Add({{check, "Draws a shadow behind the text."},
                  {group, "How the letters are filled: one colour, a gradient or a texture."}});
        // Records each help request instead of opening help.
        help.OnHelp = [this](int context) { helpAsked.append(context); };
        dialog.resize(300, 250);
        dialog.show();
        // Waits until the dialog is exposed, so geometry is real and QTest clicks land on visible
        // widgets.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    QDialog dialog;
    // Members are initialised in declaration order, so dialog already exists when help is built
    // with &dialog.
    TWhatsThis help;
    QCheckBox* check;
    QGroupBox* group;
    QLabel* inner;
    QCheckBox* plain;
    QList<int> helpAsked;
};

} // namespace

TEST(WhatsThis, PopupIsPaleYellow8PointAndWrapsAt300Pixels)
{
    // Eight repeats give a few hundred characters, enough to need wrapping within 300 pixels.
    const QString longText = QString("Sets the colours of the gradient fill. ").repeated(8);
    TWhatsThisPopup popup(longText);
    popup.ShowAt(QPoint(10, 10));
    EXPECT_LE(popup.width(), 300);
    EXPECT_EQ(popup.TextLabel()->text(), longText);
    // A label taller than three text lines shows that the text wrapped.
    EXPECT_GT(popup.TextLabel()->height(), 3 * popup.fontMetrics().height()) << "wrapped";
    EXPECT_EQ(popup.MoreLabel()->text(), "Click here or press F1 for more...");
    EXPECT_GT(popup.MoreLabel()->y(), popup.TextLabel()->y()) << "the last line";
    // Uses the point size when one is set; otherwise converts the pixel size at 96 dpi. For
    // example, 11 px × 72 / 96 = 8.25, which rounds to 8.
    EXPECT_EQ(popup.font().pointSizeF() > 0 ? qRound(popup.font().pointSizeF())
                                            : qRound(popup.font().pixelSize() * 72 / 96.0),
              8);
    // $E8FFFF is blue E8, green FF, red FF.
    const QImage shot = popup.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(popup.width() / 2, 2)), QColor(0xFF, 0xFF, 0xE8));

    TWhatsThisPopup shortPopup("Shadow.");
    // Never shown: the width is already set from the text at construction.
    EXPECT_LT(shortPopup.width(), 300) << "short texts give a narrow popup";
}

TEST(WhatsThis, ContextMenuItemShowsTheControlsText)
{
    SampleDialog d;
    // Owns the returned menu so that it is deleted at the end of the test.
    std::unique_ptr<QMenu> menu(d.help.MakeContextMenu(d.check));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "What's this?");
    menu->actions()[0]->trigger();
    ASSERT_TRUE(d.help.CurrentPopup());
    EXPECT_EQ(d.help.CurrentPopup()->TextLabel()->text(), "Draws a shadow behind the text.");
    // Registering a text switches the control to a custom context menu; the unregistered plain
    // keeps its own policy.
    EXPECT_EQ(d.check->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_NE(d.plain->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST(WhatsThis, PointerButtonThenClickShowsTextWithoutActingOnTheControl)
{
    SampleDialog d;
    // Enters pointer mode, which also sets the What's this cursor as the application override.
    QTest::mouseClick(d.help.PointerButton(), Qt::LeftButton);
    ASSERT_TRUE(d.help.InWhatsThisMode());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);

    // A click on the check box's indicator chooses it and does not toggle it.
    QTest::mouseClick(d.check, Qt::LeftButton, {}, QPoint(8, d.check->height() / 2));
    EXPECT_FALSE(d.check->isChecked());
    EXPECT_FALSE(d.help.InWhatsThisMode());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(d.help.CurrentPopup());
    EXPECT_EQ(d.help.CurrentPopup()->TextLabel()->text(), "Draws a shadow behind the text.");

    // A child of a registered control finds its ancestor's text.
    QTest::mouseClick(d.help.PointerButton(), Qt::LeftButton);
    // The label has no text of its own; the lookup walks up to the registered group box.
    QTest::mouseClick(d.inner, Qt::LeftButton);
    ASSERT_TRUE(d.help.CurrentPopup());
    EXPECT_TRUE(d.help.CurrentPopup()->TextLabel()->text().startsWith("How the letters"));

    // F1 in the popup asks for the dialog's help page and closes it.
    QPointer<TWhatsThisPopup> popup = d.help.CurrentPopup();
    QTest::keyClick(popup, Qt::Key_F1);
    EXPECT_EQ(d.helpAsked, QList<int>{40012});
    // Lets a deferred close or delete take effect before the check.
    QTest::qWait(0);
    EXPECT_TRUE(popup.isNull() || !popup->isVisible());
}

TEST(WhatsThis, ClickingTheMoreLineOpensHelpAndOtherClicksOnlyClose)
{
    SampleDialog d;
    TWhatsThisPopup* popup = d.help.ShowFor(d.check, QPoint(20, 20));
    ASSERT_TRUE(popup);
    // A click on the text closes the popup without asking for help.
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->TextLabel()->geometry().center());
    EXPECT_TRUE(d.helpAsked.isEmpty());

    // Shown again, because the previous click closed it.
    popup = d.help.ShowFor(d.check, QPoint(20, 20));
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->MoreLabel()->geometry().center());
    EXPECT_EQ(d.helpAsked, QList<int>{40012});

    EXPECT_EQ(d.help.ShowFor(d.plain, QPoint(20, 20)), nullptr) << "no text, no popup";
    QTest::mouseClick(d.help.PointerButton(), Qt::LeftButton);
    // Escape goes to the dialog while pointer mode is on: it ends the mode and leaves the dialog
    // open.
    QTest::keyClick(&d.dialog, Qt::Key_Escape);
    EXPECT_FALSE(d.help.InWhatsThisMode());
    EXPECT_TRUE(d.dialog.isVisible()) << "Escape ended the pointer mode, not the dialog";
}

// --- help pages -----------------------------------------------------------------------------

TEST(Help, ContextNumbersOpenTheirPages)
{
    SetHelpFolder(ORV_HELP_DIR);
    // Pairs a context number with the page the window must show, including any anchor after '#'.
    struct Case
    {
        int context;
        const char* page;
    } cases[] = {
        {hcContents, "index.html"},
        {hcCellEditing, "cell-editing.html"},
        {hcDefaultFont, "cell-editing.html#default-font"},
        {hcUserTitle, "dialogs.html#title"},
        {2100, "properties.html#layout"},
        {2108, "properties.html#margins"},
        {40003, "images.html#browser"},
        {40013, "rich-text.html"},
        {99999, "index.html"}, // a number without a page of its own
    };
    THelpWindow window;
    for (const Case& c : cases) {
        window.ShowContext(c.context);
        EXPECT_EQ(window.CurrentPage(), c.page) << c.context;
        // The text is also checked, so that each page actually loaded.
        EXPECT_FALSE(window.Browser()->toPlainText().isEmpty());
    }
    window.ShowContext(hcZoom);
    // The Contents button returns from another page to index.html.
    QTest::mouseClick(window.ContentsButton(), Qt::LeftButton);
    EXPECT_EQ(window.CurrentPage(), "index.html");

    // A folder that does not exist makes the browser show a notice instead of a page.
    SetHelpFolder(QDir::temp().filePath("no-such-help-folder"));
    window.ShowContext(hcZoom);
    EXPECT_TRUE(window.Browser()->toPlainText().contains("Help is not available"));
    SetHelpFolder(QString());
}

TEST(Help, EveryMappedPageAndEveryLinkExists)
{
    // Gathers every mapped page and every href or src target, then requires each file to open and
    // each anchor to appear as name="…".
    const QDir dir(ORV_HELP_DIR);
    QStringList targets;
    for (int context : HelpContexts())
        targets << HelpPageForContext(context);
    // Links and pictures alike.
    const QRegularExpression href(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    for (const QString& page : dir.entryList({"*.html"})) {
        QFile f(dir.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = href.globalMatch(html); it.hasNext();)
            targets << it.next().captured(1);
    }
    for (const QString& target : targets) {
        // For example, "dialogs.html#title" splits into "dialogs.html" and "title". Without '#'
        // the anchor is empty and only the file is checked.
        const QString file = target.section('#', 0, 0);
        const QString anchor = target.section('#', 1);
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << target.toStdString();
        if (!anchor.isEmpty()) {
            EXPECT_TRUE(f.readAll().contains(QString("name=\"%1\"").arg(anchor).toUtf8()))
                << target.toStdString();
        }
    }
}

TEST(Help, F1OpensTheHelpOfWhereTheUserIs)
{
    SetHelpFolder(ORV_HELP_DIR);
    // Installed after the folder is set, so F1 pages can load.
    InstallHelpKey();

    // A dialog with a Help button: F1 is that button.
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    auto* help = new QPushButton(QStringLiteral("&Help"), &dialog);
    int helpClicks = 0;
    QObject::connect(help, &QPushButton::clicked, [&] { ++helpClicks; });
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(help);
    // F1 is also the shortcut of the contents (as in the main window's Help menu): the
    // context still comes first.
    auto* contents = new QAction(&dialog);
    // A competing F1 shortcut, to show that the key handling comes before it.
    contents->setShortcut(Qt::Key_F1);
    dialog.addAction(contents);
    int contentsShortcuts = 0;
    QObject::connect(contents, &QAction::triggered, [&] { ++contentsShortcuts; });
    dialog.show();
    // The dialog must be active for the key to be delivered to its edit.
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    // The visible Help button is clicked once, the shortcut does not fire and the edit receives no
    // text.
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(helpClicks, 1);
    EXPECT_EQ(contentsShortcuts, 0);
    EXPECT_TRUE(edit->text().isEmpty());

    // A context named by the widget or a parent wins; without either, the contents open.
    dialog.setProperty(kHelpContextProperty, int(hcImageBrowser));
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(helpClicks, 1);
    EXPECT_EQ(HelpWindow()->CurrentPage(), "images.html#browser");
    dialog.setProperty(kHelpContextProperty, QVariant());
    // With neither the property nor a visible button, F1 falls back to the contents.
    help->hide();
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(HelpWindow()->CurrentPage(), "index.html");
    // Other keys pass.
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    // Closes the shared help window so that later tests start without it.
    HelpWindow()->close();
    SetHelpFolder(QString());
}
