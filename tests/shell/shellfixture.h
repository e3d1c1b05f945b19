#pragma once
// A main window driven through its real widgets: its written files go to a fresh folder, every
// dialog and message is answered by the test, and the surface's clock is the test's.
#include "calendar/ui/calprop.h"
#include "objects/label/tgplabel.h"
#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "shell/mainwindow.h"
#include "surface/tickclock.h"
#include "surface/ui/surfacewidget.h"
#include "tests/support/folders.h"
#include "tests/support/menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace orv::test {

class ShellTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        UseProgramFoldersIn(dir.path());
        SetTickSource([this] { return now; });
        makeWindow();
    }
    void TearDown() override
    {
        window.reset();
        SetTickSource({});
    }
    // A new main window, run through its start-up, every question answered by the fields below.
    void makeWindow()
    {
        window = std::make_unique<TCalendarMain>();
        window->AskInfo = [this](const QString& text) { infos << text; };
        window->AskWarning = [this](const QString& text) {
            infos << text;
            warnings << text;
        };
        window->AskQuestion = [this](const QString& text, const QString&) {
            questions << text;
            return answerYes;
        };
        window->AskYesNoCancel = [this](const QString& text, const QString&) {
            questions << text;
            return saveChanges;
        };
        window->AskSaveFileName = [this](const QString& proposed) {
            proposals << proposed;
            return saveAnswer;
        };
        window->AskOpenFileName = [this] { return openAnswer; };
        window->RunPropertiesDialog = [this](TCalendarProperties& dialog) {
            if (onProperties)
                onProperties(*dialog.ExampleCalendar());
            return acceptProperties;
        };
        // The window installs the label dialogs; a new label gets its text without one.
        TGPLabel::EditTextHook = [](TGPLabel&, QString& text) {
            text = QStringLiteral("Label");
            return true;
        };
        window->RunStartup();
    }
    // The calendar shown as a new document shows it, painted once so that the cells have
    // their rectangles.
    void showCalendar()
    {
        window->ShowPage(true);
        window->SetButtons();
        window->show();
        QApplication::setActiveWindow(window.get());
        view().RenderFrame();
    }
    // New with the properties dialog accepted as it opens: a December 1997 calendar.
    void newCalendar()
    {
        onProperties = [](TCalendarPage& page) {
            page.SetMainCalMonth(12);
            page.SetMainCalYear(1997);
        };
        window->NewCalendar();
        onProperties = nullptr;
        window->PageView().RenderFrame();
    }
    // Opens the cell of `day`, types `text` and commits it.
    void typeInto(int day, const QString& text)
    {
        page().ActivateCell(page().CellOfDay(day));
        QTest::keyClicks(&window->CellEditor(), text);
        window->DoSaveRichtext();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    SurfaceWidget& view() { return window->PageView(); }
    TCalendarPanel32& page() { return window->CalendarPanel(); }

    void advance(quint32 ms) { now += ms; }
    // A left-button drag on the page view, as the mouse does it.
    void drag(QPoint from, QPoint to)
    {
        QTest::mouseMove(&view(), from);
        QTest::mousePress(&view(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i) {
            advance(100);
            const QPointF p = from + (to - from) * i / 4;
            QMouseEvent move(QEvent::MouseMove, p, view().mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&view(), &move);
        }
        QTest::mouseRelease(&view(), Qt::LeftButton, {}, to);
        advance(500);
        QApplication::processEvents();
    }
    // The text tool's button, then a band dragged on the page: a new label.
    void placeLabel(QPoint from, QPoint to)
    {
        QTest::mouseClick(test::ToolButtonNamed(*window, QStringLiteral("DrawLabelButton")),
                          Qt::LeftButton);
        drag(from, to);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseMove(&view(), at);
        QTest::mousePress(&view(), button, mods, at);
        advance(50);
        QTest::mouseRelease(&view(), button, mods, at);
        advance(500);
        QApplication::processEvents();
    }
    // Right-clicks at `at` and chooses `caption` in the menu that opens, by the mouse; a
    // caption "A/B" chooses B in A's submenu.
    void chooseFromMenu(QPoint at, const QString& caption)
    {
        click(at, Qt::RightButton);
        QMenu* menu = view().ActiveMenu();
        ASSERT_NE(menu, nullptr) << "no menu at " << at.x() << "," << at.y();
        for (const QString& part : caption.split(QLatin1Char('/'))) {
            QAction* chosen = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == part)
                    chosen = a;
            ASSERT_NE(chosen, nullptr) << part.toStdString();
            ASSERT_TRUE(chosen->isEnabled()) << part.toStdString();
            const QPoint p = menu->actionGeometry(chosen).center();
            QTest::mouseMove(menu, p);
            QTest::mouseClick(menu, Qt::LeftButton, {}, p);
            menu = chosen->menu();
        }
        QApplication::processEvents();
    }
    // The centre of an object on the view.
    static QPoint centre(const TGGraphicControl* o) { return o->BoundsRect().center(); }

    QTemporaryDir dir;
    std::unique_ptr<TCalendarMain> window;
    quint32 now = 100000;
    // Every message, and the failures among them.
    QStringList infos;
    QStringList warnings;
    QStringList questions;
    QStringList proposals;
    bool answerYes = true;
    TAnswer saveChanges = TAnswer::Yes;
    QString saveAnswer;
    QString openAnswer;
    bool acceptProperties = true;
    std::function<void(TCalendarPage&)> onProperties;
};

} // namespace orv::test
