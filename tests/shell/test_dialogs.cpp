/*
 * Drives the program's message boxes, window placement, busy cursor, printer check, title dialog
 * and about box through their real Qt widgets. Each modal call blocks in its own event loop, so a
 * WhenModal is built before the call. Its timer finds the modal widget and hands it to a lambda,
 * which reads it with Inspect and then closes it by button or key. Only then does the call under
 * test return. The pure helpers CenteredRect and PrinterProblem are checked directly from tables,
 * and the same answers are then checked end to end through the dialogs.
 */
#include "calendar/calpanel32.h"
#include "calendar/ui/usertitledialog.h"
#include "shell/aboutdialog.h"
#include "shell/printerready.h"
#include "widgets/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Runs `act` on the next modal window once it is up (a modal exec() blocks the test). Lives
// for the scope of the call it answers.
class WhenModal
{
public:
    // Polls every 10 ms in whatever event loop is running, so the modal dialog's own exec() loop
    // is what fires the timer. The object must therefore exist before the blocking call starts.
    // The lambda captures this, so the instance must stay where it was built, which its
    // non-copyable QTimer member also enforces.
    explicit WhenModal(std::function<void(QWidget*)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Stopped before acting, so the answer runs once even if the action spins the
                // event loop or opens another modal.
                m_timer.stop();
                m_act(modal);
            } else if (++m_attempts > 300) {
                // Gives up after 301 empty ticks, about three seconds. A call that never shows a
                // modal then leaves no timer polling, and the recorded fields stay at their
                // defaults.
                m_timer.stop();
            }
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
    std::function<void(QWidget*)> m_act;
    int m_attempts = 0;
};

// What a test saw of a message box, kept so that assertions can run after the blocking call has
// returned and the box is gone.
struct BoxSeen
{
    QString title, text;
    // NoIcon by default, so a modal that was not a QMessageBox, or never appeared, fails the icon
    // checks instead of passing them.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Returns an all-default BoxSeen for anything but a QMessageBox. Button captions lose their '&'
// mnemonic markers and are sorted, so {"No", "Yes"} compares equal whatever order the box holds
// its buttons in.
BoxSeen Inspect(QWidget* modal)
{
    BoxSeen seen;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* b : box->buttons())
        seen.buttons << b->text().remove('&');
    seen.buttons.sort();
    return seen;
}

} // namespace

TEST(Messages, ShowInfoIsAnInformationBoxWithOk)
{
    BoxSeen seen;
    // The box is read before clicking, because the click closes it and ends its exec().
    const WhenModal answer([&](QWidget* m) {
        seen = Inspect(m);
        static_cast<QMessageBox*>(m)->button(QMessageBox::Ok)->click();
    });
    ShowInfo("The calendar was saved.");
    EXPECT_EQ(seen.title, "Information");
    EXPECT_EQ(seen.text, "The calendar was saved.");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
}

TEST(Messages, AskYesNoIsTrueOnlyForYes)
{
    // Escape must count as No and Return as Yes, so the box is expected to make Yes its default
    // button and treat Escape as the negative answer.
    struct Case
    {
        std::function<void(QMessageBox*)> answer;
        bool expected;
    } cases[] = {
        {[](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, true},
        {[](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, false},
        {[](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, false},
        {[](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, true},
    };
    for (const Case& c : cases) {
        BoxSeen seen;
        // A fresh WhenModal for each case, since each one fires only once.
        const WhenModal answer([&](QWidget* m) {
            seen = Inspect(m);
            c.answer(static_cast<QMessageBox*>(m));
        });
        EXPECT_EQ(AskYesNo("Save changes?", "Confirm"), c.expected);
        EXPECT_EQ(seen.title, "Confirm");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, QStringList({"No", "Yes"}));
    }
}

TEST(Messages, CentredRectTruncatesTowardZeroAndStaysOnTheScreen)
{
    // The expected rects spell out C++ integer division, which truncates toward zero. For the 700
    // x 500 form the y offset is also (401 - 500) / 2 = -49, giving a top of 50 - 49 = 1.
    const QRect main(100, 50, 601, 401);
    const QRect screen(0, 0, 800, 600);
    struct Case
    {
        QSize form;
        QRect over;
        bool onScreen;
        QRect expected;
    } cases[] = {
        {{200, 100}, main, false, {100 + 401 / 2, 50 + 301 / 2, 200, 100}},
        {{700, 500}, main, false, {100 - 49, 50 - 49, 700, 500}}, // (601-700)/2 = -49, not -50
        {{200, 100}, main, true, {300, 250, 200, 100}},
        // Larger than the screen: cut to it (a window 818 high centred on 800 began at -9).
        {{801, 601}, main, true, {0, 0, 800, 600}},
        {{900, 818}, main, true, {0, 0, 800, 600}},
        // Over a main window at the screen's edge: pulled inside.
        {{300, 200}, {-100, 500, 200, 200}, false, {0, 400, 300, 200}},
        {{300, 200}, {700, -80, 200, 100}, false, {500, 0, 300, 200}},
    };
    // With onScreen false the form is centred over `over`, then moved inside `screen`. For
    // example, 300 x 200 over (-100, 500, 200, 200) gives x = -100 + (200 - 300) / 2 = -150,
    // raised to 0, and its bottom at 700 pulls y from 500 to 400. With onScreen true the form
    // centres on the screen: (800 - 200) / 2 = 300.
    for (const Case& c : cases)
        EXPECT_EQ(CenteredRect(c.form, c.over, c.onScreen, screen), c.expected)
            << c.form.width() << "x" << c.form.height() << " onScreen " << c.onScreen;
}

TEST(Messages, CenterFormPlacesOverTheMainWindowUnlessItIsMaximised)
{
    // The real primary screen's available area, so the expected positions are computed from it
    // rather than fixed.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(50, 60, 500, 400);
    // CenterForm centres over the widget registered here. It is cleared at the end so that nothing
    // later centres over this local widget once it is destroyed.
    SetMainForm(&main);
    QWidget dialog;
    dialog.resize(200, 100);

    CenterForm(&dialog);
    // (500 - 200) / 2 = 150 and (400 - 100) / 2 = 150, both measured from the main window's corner
    // at (50, 60).
    EXPECT_EQ(dialog.geometry().topLeft(), QPoint(50 + 150, 60 + 150));

    CenterForm(&main); // the main window itself goes to the middle of the screen
    EXPECT_EQ(main.geometry().topLeft(), QPoint(screen.left() + (screen.width() - 500) / 2,
                                                screen.top() + (screen.height() - 400) / 2));

    // Once the main window is maximised it is no longer the anchor, and the dialog centres on the
    // screen instead.
    main.showMaximized();
    CenterForm(&dialog);
    EXPECT_EQ(dialog.geometry().topLeft(), QPoint(screen.left() + (screen.width() - 200) / 2,
                                                  screen.top() + (screen.height() - 100) / 2));
    SetMainForm(nullptr);
}

TEST(Messages, BusyCursorDoesNotNestAndScopesRestore)
{
    // Called twice but undone by a single NormalCursor, so the busy cursor is not stacked once per
    // call.
    BusyCursor();
    BusyCursor();
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    NormalCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The scope restores the cursor in its destructor, which also runs during unwinding, so an
    // exception leaving the block still ends the busy cursor.
    try {
        BusyCursorScope busy;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("failed command");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(PrinterReady, PdfOutputStandsInForAMissingPrinter)
{
    const QString none = "There are no installed printers.\n"
                         "Unable to perform printer related operations";
    const QString noDefault = "There is no default printer selected.\n"
                              "Unable to perform printer related operations";
    // When PDF output is available, every status here passes. Without it, an empty printer list
    // gives `none`, and a list whose second field is empty or only blanks gives `noDefault`. A
    // second field naming a listed printer gives no message.
    struct Case
    {
        PrinterStatus status;
        QString expected;
    } cases[] = {
        {{{}, "", true}, ""},
        {{{"Office"}, "", true}, ""},
        {{{}, "", false}, none},
        {{{"Office"}, "", false}, noDefault},
        {{{"Office"}, "  ", false}, noDefault},
        {{{"Office"}, "Office", false}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrinterProblem(c.status), c.expected)
            << c.status.printers.size() << " printers, pdf " << c.status.pdfAvailable;

    // This machine has no printer, yet PDF output makes printing possible without a message.
    EXPECT_TRUE(QueryPrinters().pdfAvailable);
    // QueryPrinters reads the machine running the test, and the test relies on PDF output being
    // reported there.
    EXPECT_TRUE(PrinterReady());

    BoxSeen seen;
    const WhenModal answer([&](QWidget* m) {
        seen = Inspect(m);
        static_cast<QMessageBox*>(m)->button(QMessageBox::Ok)->click();
    });
    // With a failing status passed in, the same problem text is shown in an Information box and
    // the result is false.
    EXPECT_FALSE(PrinterReady(PrinterStatus{{}, "", false}));
    EXPECT_EQ(seen.title, "Information");
    EXPECT_EQ(seen.text, none);
}

TEST(UserTitle, OkStoresTheTextAndCancelChangesNothing)
{
    struct Case
    {
        QString typed; // null: leave the text as it is
        std::function<void(TUserTitleForm*)> close;
        bool accepted;
        QString title;
    } cases[] = {
        {"Family 1998", [](TUserTitleForm* f) { f->OkButton()->click(); }, true, "Family 1998"},
        {QString(), [](TUserTitleForm* f) { f->OkButton()->click(); }, true, "Old title"},
        {"", [](TUserTitleForm* f) { QTest::keyClick(f->TitleText(), Qt::Key_Return); }, true, ""},
        {"Lost", [](TUserTitleForm* f) { f->CancelButton()->click(); }, false, "Old title"},
        {"Lost", [](TUserTitleForm* f) { QTest::keyClick(f, Qt::Key_Escape); }, false, "Old title"},
    };
    // A new page titled "Old title" for each case, so a cancelled edit can be told apart from an
    // accepted one.
    for (const Case& c : cases) {
        TCalendarPanel32 page;
        page.SetUserTitle("Old title");
        QString shown, caption;
        const WhenModal answer([&](QWidget* m) {
            auto* form = qobject_cast<TUserTitleForm*>(m);
            ASSERT_TRUE(form);
            // Recorded before any typing, so `shown` is the title the dialog received from the
            // page.
            caption = form->windowTitle();
            shown = form->TitleText()->text();
            // A null `typed` leaves the field alone, while an empty but non-null one clears it.
            // The third case therefore accepts an empty title with Return.
            if (!c.typed.isNull())
                form->TitleText()->setText(c.typed);
            c.close(form);
        });
        EXPECT_EQ(EditUserTitle(page), c.accepted) << c.typed.toStdString();
        EXPECT_EQ(page.UserTitle(), c.title);
        EXPECT_EQ(shown, "Old title");
        EXPECT_EQ(caption, "User Defined Title");
    }
}

TEST(AboutBox, ShowsTheVersionAndClosesWithOk)
{
    // Built without being shown; its labels are read straight from its child widgets.
    TSplashform box;
    EXPECT_EQ(box.windowTitle(), "About Orvanel");
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    QStringList texts;
    for (QLabel* l : box.findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Version 3.1"));
    // sizeof(void*) * 8 is 64 on a 64-bit build and 32 on a 32-bit one, so the label must match
    // the build running the test.
    EXPECT_TRUE(texts.contains(QString("%1-bit version").arg(sizeof(void*) * 8)));
    EXPECT_TRUE(box.OkButton()->isDefault());

    // Return presses the default OK button, which the isDefault check requires, so exec() returns
    // Accepted.
    const WhenModal answer([](QWidget* m) { QTest::keyClick(m, Qt::Key_Return); });
    EXPECT_EQ(box.exec(), QDialog::Accepted);

    // The picture is drawn, not left blank: the sheet is white, the marked day yellow.
    const QImage picture = ProgramPicture(64);
    QSet<QRgb> colours;
    // Samples every second pixel in each direction, a quarter of the picture, and expects both
    // colours among them.
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    EXPECT_TRUE(colours.contains(qRgb(255, 255, 255)));
    EXPECT_TRUE(colours.contains(qRgb(0xFF, 0xE0, 0x40)));
}
