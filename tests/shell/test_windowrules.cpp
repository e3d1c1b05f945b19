// Rules of the main window a new user meets: hints, drawing tools, zooming with the wheel,
// the help window, the exported bitmap and where the file dialogs open.
#include "shellfixture.h"

#include "core/inifile.h"
#include "settings/preferences.h"
#include "shell/bitmapexport.h"
#include "shell/hints.h"
#include "shell/zoom.h"
#include "surface/registry.h"
#include "surface/tghandle.h"
#include "widgets/helpwindow.h"

#include <QFileDialog>
#include <QHelpEvent>
#include <QImageReader>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

using namespace orv;
using namespace orv::test;

using WindowRules = ShellTest;

namespace {
struct TipCounter : QObject
{
    int tips = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        tips += e->type() == QEvent::ToolTip;
        return false;
    }
};
} // namespace

TEST_F(WindowRules, ShowHintsSwitchesToolTipsOff)
{
    showCalendar();
    EXPECT_EQ(window->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), kHintDelayMs);
    // Whether a tool tip request reaches a button of the window (and so shows its hint).
    auto askTip = [&] {
        QToolButton* button = test::ToolButtonNamed(*window, QStringLiteral("ZoomPlusButton"));
        TipCounter counter;
        button->installEventFilter(&counter);
        QHelpEvent tip(QEvent::ToolTip, QPoint(3, 3), button->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(button, &tip);
        button->removeEventFilter(&counter);
        return counter.tips > 0;
    };
    EXPECT_TRUE(askTip());
    QAction* hints = test::MenuItem(*window, QStringLiteral("Show Hints"));
    hints->trigger();
    EXPECT_FALSE(window->HintsOn);
    EXPECT_FALSE(askTip());
    // The switch is kept for the next start.
    window.reset();
    makeWindow();
    EXPECT_FALSE(window->HintsOn);
    EXPECT_FALSE(askTip());
    test::MenuItem(*window, QStringLiteral("Show Hints"))->trigger();
    EXPECT_TRUE(askTip());
}

// A tool button works once its object kind is registered; until then it is disabled, and a
// tool that places nothing never marks the document modified.
TEST_F(WindowRules, ToolButtonsFollowTheRegisteredObjectKinds)
{
    showCalendar();
    const char* buttons[] = {"Pointerbutton", "DrawLabelButton", "DrawImageButton",
                             "DrawRichText",  "DrawSuperText",   "PSpeedButton1"};
    for (int state = psPointing; state <= psFlatCalendar; ++state) {
        SCOPED_TRACE(buttons[state]);
        const bool registered = state == psPointing || IsToolRegistered(state);
        EXPECT_EQ(test::ToolButtonNamed(*window, QString::fromLatin1(buttons[state]))->isEnabled(),
                  registered);
    }
    EXPECT_TRUE(test::ToolButtonNamed(*window, QStringLiteral("DrawLabelButton"))->isEnabled());
    // A tool state without an object kind, as a page could be left in: nothing is placed and
    // the document stays unmodified.
    for (int state = psImage; state <= psFlatCalendar; ++state) {
        if (IsToolRegistered(state))
            continue;
        page().SetPanelState(TLPanelState(state));
        drag(QPoint(20, 10), QPoint(120, 40));
        EXPECT_TRUE(page().Objects().isEmpty());
        EXPECT_FALSE(window->Session().isModified());
    }
}

TEST_F(WindowRules, CtrlWheelZoomsLikeTheButtons)
{
    showCalendar();
    auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(50, 50), view().mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &e);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(ZoomCaptionPercent(page().Zoom()), 70);
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(ZoomCaptionPercent(page().Zoom()), 70) << "half a notch waits for the other half";
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(ZoomCaptionPercent(page().Zoom()), 80);
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(ZoomCaptionPercent(page().Zoom()), 60);
    wheel(-120, {});
    EXPECT_EQ(ZoomCaptionPercent(page().Zoom()), 60) << "the plain wheel scrolls";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [Untitled]    [60%]"));
}

// The help window opens over the main window, closes with Esc or Ctrl+W, and does not keep the
// program running once the main window is closed.
TEST_F(WindowRules, HelpWindowAccompaniesTheMainWindow)
{
    showCalendar();
    window->setGeometry(60, 50, 700, 600);
    ShowHelp(hcContents);
    THelpWindow* help = HelpWindow();
    ASSERT_TRUE(help->isVisible());
    // Centred over it, within the pixels the frames and halving take.
    EXPECT_LE((help->frameGeometry().center() - window->frameGeometry().center()).manhattanLength(),
              8);
    for (QKeySequence keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        ShowHelp(hcContents);
        QPointer<THelpWindow> shown = HelpWindow();
        QApplication::setActiveWindow(shown);
        ASSERT_TRUE(shown->isVisible());
        QTest::keySequence(shown, keys);
        EXPECT_TRUE(!shown || !shown->isVisible());
    }
    // With help open, closing the main window ends the event loop of the program.
    ShowHelp(hcContents);
    saveChanges = TAnswer::No;
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0) << "closing the main window ends the program";
    if (HelpWindow())
        HelpWindow()->close();
}

// Without a browser the website command says where the website is instead of doing nothing.
TEST_F(WindowRules, TheWebsiteAddressIsShownWhenNoBrowserOpens)
{
    for (const bool opens : {true, false}) {
        infos.clear();
        QUrl asked;
        window->OpenUrl = [&](const QUrl& url) {
            asked = url;
            return opens;
        };
        test::MenuItem(*window, QStringLiteral("Visit Our Internet Website"))->trigger();
        EXPECT_TRUE(asked.isValid());
        EXPECT_EQ(infos.size(), opens ? 0 : 1);
        if (!opens) {
            EXPECT_TRUE(infos.value(0).contains(asked.toString()));
        }
    }
}

// The exported bitmap is the page at 100 % whatever the zoom on screen: its objects included,
// without the selection marks, and the page on screen keeps its zoom. PNG when the name says so.
TEST_F(WindowRules, SaveAsBitmapIsThePageAtFullSize)
{
    showCalendar();
    placeLabel(QPoint(20, 10), QPoint(120, 40));
    placeLabel(QPoint(200, 10), QPoint(300, 40));
    ASSERT_EQ(page().Objects().size(), 2);
    window->ZoomIn(); // 70 %
    click(page().Objects().first()->BoundsRect().center());
    ASSERT_EQ(page().SelectionHandle()->Count(), 1);
    const float zoom = page().Zoom();
    const QByteArray before = page().DocumentCopy();
    QImage written[2];
    const QString names[2] = {path(QStringLiteral("page.BMP")), path(QStringLiteral("page.png"))};
    for (int i = 0; i < 2; ++i) {
        window->AskBitmapFileName = [&](const QString&) { return names[i]; };
        window->SaveAsBitmapCommand();
        written[i] = QImage(names[i]);
        ASSERT_FALSE(written[i].isNull());
    }
    EXPECT_EQ(QImageReader(names[1]).format(), "png");
    EXPECT_EQ(QImageReader(names[0]).format(), "bmp");
    EXPECT_EQ(written[0].convertToFormat(QImage::Format_RGB32),
              written[1].convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(page().Zoom(), zoom);
    EXPECT_EQ(page().DocumentCopy(), before) << "the document is left as it was";

    // The same picture as the page shown at 100 % without a selection.
    click(QPoint(600, 30));
    page().SetZoom(PercentToZoom(100));
    view().RenderFrame();
    EXPECT_EQ(written[0].size(), QSize(page().Width(), page().Height()));
    EXPECT_EQ(written[0].convertToFormat(QImage::Format_RGB32),
              view().Frame().convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(written[0].convertToFormat(QImage::Format_RGB32), page().RenderToBitmap())
        << "the labels are in it";
}

// The file dialogs open in the folder where a file was last chosen, also after a restart.
TEST_F(WindowRules, FileDialogsOpenWhereAFileWasLastChosen)
{
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The window's own dialogs, answered through their widgets.
    window.reset();
    window = std::make_unique<TCalendarMain>();
    window->RunStartup();
    QString opened;
    auto answer = [&](const QString& file) {
        QTimer::singleShot(0, [&opened, file] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            opened = d->directory().absolutePath();
            if (file.isEmpty()) {
                d->reject();
                return;
            }
            d->selectFile(file);
            QMetaObject::invokeMethod(d, "accept");
        });
    };
    answer(QDir(elsewhere).filePath(QStringLiteral("Dec1997.QVF")));
    EXPECT_EQ(window->AskSaveFileName(QStringLiteral("Dec1997.QVF")),
              QDir(elsewhere).filePath(QStringLiteral("Dec1997.QVF")));
    answer(QString());
    EXPECT_TRUE(window->AskOpenFileName().isEmpty());
    EXPECT_EQ(opened, QDir(elsewhere).absolutePath());
    window.reset();
    window = std::make_unique<TCalendarMain>();
    window->RunStartup();
    answer(QString());
    EXPECT_TRUE(window->AskBitmapFileName(QStringLiteral("x.BMP")).isEmpty());
    EXPECT_EQ(opened, QDir(elsewhere).absolutePath());
}

// A window stored on a larger screen (or at another scale) opens inside this one's available
// area, also with a calendar reopened at start-up, whose page and bars must not push it out.
TEST_F(WindowRules, AStoredPlacementLargerThanTheScreenOpensInsideIt)
{
    newCalendar();
    saveAnswer = path(QStringLiteral("Dec1997.QVF"));
    window->SaveAsCommand();
    ASSERT_FALSE(window->Session().isModified());
    window->close();
    window.reset();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString section =
        PlacementSection(QStringLiteral("TCalendarMain"), ScreenPixelsPerInch(nullptr));
    const TWindowPlacement stored[] = {
        {-40, -30, screen.width() + 400, screen.height() + 300, false},
        {screen.width() / 2, screen.height() / 2, screen.width() * 2, screen.height() * 2, false},
    };
    for (const TWindowPlacement& p : stored) {
        SCOPED_TRACE(p.Left);
        IniFile ini;
        ASSERT_TRUE(ini.Load(PrefsFileName()));
        WritePlacement(ini, section, p);
        ASSERT_TRUE(ini.Save(PrefsFileName()));
        makeWindow();
        window->show();
        QApplication::processEvents();
        ASSERT_EQ(window->Session().fileName(), saveAnswer);
        EXPECT_EQ(window->frameGeometry(), screen);
        window->close();
        window.reset();
    }
    makeWindow();
}
