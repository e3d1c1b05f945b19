/*
 * Tests the floating icon palette, its icon list, and how the calendar main window shows, hides,
 * remembers and takes drops from it. The base fixture points the program folders at a temporary
 * directory holding five small generated libraries. It also swaps the palette's message and file
 * prompts for lambdas that record what was said and hand out queued answers. The window fixture
 * builds a TCalendarMain on top of that, with a properties-dialog stub fixing December 1997 and an
 * optional layout. Tests trigger menu items, dialogs, drops and quits, then check the shown file,
 * checked items, visibility, history and saved preferences.
 */
#include "calendar/ui/calprop.h"
#include "core/inifile.h"
#include "iconlib/iconlibrary.h"
#include "iconlib/ui/icontool.h"
#include "iconlib/ui/icontool_list.h"
#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "shell/mainwindow.h"
#include "surface/history.h"
#include "surface/ui/surfacewidget.h"
#include "tests/iconlib/icon_fixtures.h"
#include "tests/support/menus.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

using namespace orv;
using namespace orv::testing;

namespace {

// A library of `count` icons of 32 and 96 pixels, the colour telling the library apart.
QByteArray Library(int count, int seed)
{
    // Each icon pairs a 32-pixel image with a 96-pixel PNG, and seed + i gives each icon its own
    // pattern; Library(3, 100) uses seeds 100, 101 and 102.
    QList<IconResourceImages> icons;
    for (int i = 0; i < count; ++i)
        icons.append({QString(),
                      {EncodeIconImage(IconPattern(32, 32, 6, true, false, seed + i), 8),
                       EncodeIconImagePng(IconPattern(96, 96, 50, true, true, seed + i))}});
    // NeBytes packs the list into the bytes of one library file, which Write then puts on disk.
    return NeBytes(icons);
}

void Write(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are made, so tests can write straight into "elsewhere/" or
    // "data/BonusIcons/".
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed assertion here returns only from Write; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A program folder with the five libraries (each with its own number of icons), optionally
// bonus sets, and an unrelated folder elsewhere.
class IconToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to be created; nothing below would then have a folder to write
        // into.
        ASSERT_TRUE(dir.isValid());
        ProgramFolders f;
        f.program = dir.filePath("program");
        f.installedData = dir.filePath("data");
        f.userConfig = f.userData = f.program;
        QDir().mkpath(f.program);
        // This must happen before any palette is made, since a new palette already shows
        // activity.icl from the data folder.
        SetProgramFolders(f);
        const char* names[] = {"activity.icl", "events.icl", "holiday.icl", "misc1.icl",
                               "misc2.icl"};
        // Library i gets i + 2 icons and seeds from 10 * i: activity 2, events 3, holiday 4, misc1
        // 5, misc2 6.
        for (int i = 0; i < 5; ++i)
            Write(dir.filePath(QStringLiteral("data/") + names[i]), Library(i + 2, 10 * i));
    }
    QString data(const QString& name) const { return dir.filePath("data/" + name); }

    std::unique_ptr<TFloatingPalette> makeTool()
    {
        // With no parent the palette is a top-level window, owned only by the returned pointer.
        auto tool = std::make_unique<TFloatingPalette>(nullptr);
        // Messages are collected in infos instead of being shown in a box.
        tool->AskInfo = [this](const QString& text) { infos << text; };
        // Records the folder offered, then hands out the queued answers in order; once the queue
        // is empty an empty string comes back, which the palette treats as a cancel.
        tool->AskFileName = [this](const QString& folder, const QString&, const QString&) {
            folders << folder;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        return tool;
    }
    // The captions of the checked items.
    static QStringList Checked(const TFloatingPalette& tool)
    {
        QStringList out;
        // The result follows menu order, fixed items first and then bonus sets, so comparing with
        // a single caption also proves that no other item is checked.
        QList<QAction*> items{tool.ActivitiesItem(), tool.EventsItem(), tool.HolidaysItem(),
                              tool.Misc1Item(),      tool.Misc2Item(),  tool.OtherItem()};
        items += tool.BonusSetItems();
        for (QAction* a : items)
            if (a->isChecked())
                out << a->text();
        return out;
    }

    QTemporaryDir dir;
    QStringList infos;
    QStringList answers;
    QStringList folders;
};

} // namespace

TEST_F(IconToolTest, LibrariesShownAndCheckedByName)
{
    Write(dir.filePath("elsewhere/Holiday.icl"), Library(7, 70));
    Write(dir.filePath("elsewhere/mine.icl"), Library(9, 90));
    Write(dir.filePath("elsewhere/empty.icl"), "no icons in here");
    const struct
    {
        const char* what;
        QString remembered;
        QString shown;
        QStringList checked;
    } cases[] = {
        {"a library of the program", data("misc2.icl"), data("misc2.icl"), {"Miscellaneous #2"}},
        {"named as one, in another folder",
         dir.filePath("elsewhere/Holiday.icl"),
         dir.filePath("elsewhere/Holiday.icl"),
         {"Holidays"}},
        {"another library",
         dir.filePath("elsewhere/mine.icl"),
         dir.filePath("elsewhere/mine.icl"),
         {"Other..."}},
        {"a library that is gone",
         dir.filePath("gone/events.icl"),
         data("activity.icl"),
         {"Activities"}},
        {"nothing remembered", QString(), data("activity.icl"), {"Activities"}},
        {"a file without icons",
         dir.filePath("elsewhere/empty.icl"),
         data("misc1.icl"),
         {"Miscellaneous #1"}},
    };
    // A missing or empty remembered path gives activity.icl, but an existing file without icons
    // gives Miscellaneous #1, the same fallback the Activities item takes on a damaged
    // activity.icl.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh palette per case keeps one case's choice from carrying into the next.
        auto tool = makeTool();
        tool->ShowIconLibrary(c.remembered);
        // Converting to std::string lets gtest print both paths on a mismatch.
        EXPECT_EQ(tool->FileName().toStdString(), QString(c.shown).toStdString());
        EXPECT_EQ(Checked(*tool), c.checked);
        EXPECT_GT(tool->IconListBox().NumberOfIcons(), 0);
    }
}

TEST_F(IconToolTest, MenuItemsShowTheirLibraries)
{
    auto tool = makeTool();
    EXPECT_EQ(tool->FileName(), data("activity.icl")) << "shown from the start";
    tool->HolidaysItem()->trigger();
    EXPECT_EQ(tool->FileName().toStdString(), QString(data("holiday.icl")).toStdString());
    // holiday.icl was written as library index 2, so it holds 4 icons.
    EXPECT_EQ(tool->IconListBox().NumberOfIcons(), 4);
    EXPECT_EQ(Checked(*tool), QStringList{"Holidays"});

    // Without icons in activity.icl the tool falls back to Misc1.icl.
    Write(data("activity.icl"), "damaged");
    // Triggering reads the file again, so the overwritten bytes are what it finds.
    tool->ActivitiesItem()->trigger();
    EXPECT_EQ(tool->FileName().toStdString(), QString(data("misc1.icl")).toStdString());
    EXPECT_EQ(Checked(*tool), QStringList{"Miscellaneous #1"});
}

TEST_F(IconToolTest, BonusSetsSortedWithoutRegardToCase)
{
    Write(dir.filePath("data/BonusIcons/b.icl"), Library(3, 100));
    Write(dir.filePath("data/BonusIcons/A.icl"), Library(5, 200));
    // Only .icl files become sets; this text file must not appear among the captions.
    Write(dir.filePath("data/BonusIcons/notes.txt"), "not a set");
    auto tool = makeTool();
    // With at least one set found, the Bonus item carries a submenu.
    ASSERT_NE(tool->BonusItem()->menu(), nullptr);
    QStringList captions;
    for (QAction* a : tool->BonusSetItems())
        captions << a->text();
    // Captions are the file names without ".icl".
    EXPECT_EQ(captions, (QStringList{"A", "b"}));
    tool->BonusSetItems()[1]->trigger();
    EXPECT_EQ(tool->FileName().toStdString(),
              QString(dir.filePath("data/BonusIcons/b.icl")).toStdString());
    EXPECT_EQ(Checked(*tool), QStringList{"b"});
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(IconToolTest, NoBonusFolderSaysWhereSetsComeFrom)
{
    auto tool = makeTool();
    // Without a BonusIcons folder there is no submenu, and triggering the item gives a message
    // while the shown library stays unchanged.
    EXPECT_EQ(tool->BonusItem()->menu(), nullptr);
    tool->BonusItem()->trigger();
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains("No bonus icon sets were found")) << infos[0].toStdString();
    EXPECT_EQ(tool->FileName().toStdString(), QString(data("activity.icl")).toStdString());
}

TEST_F(IconToolTest, OtherOffersTheChoiceAgainUntilIconsAreFound)
{
    // 2000 bytes with no icons in them, named like a module.
    Write(dir.filePath("elsewhere/empty.dll"), QByteArray(2000, 'x'));
    Write(dir.filePath("elsewhere/single.ico"),
          IcoBytes({EncodeIconImage(IconPattern(32, 32, 5, true), 4)}));
    auto tool = makeTool();
    EXPECT_EQ(TFloatingPalette::OtherSelectedFilter(),
              "ICL and ICO Files (*.ICL *.icl *.ICO *.ico)");
    EXPECT_TRUE(TFloatingPalette::OtherFilter().startsWith(
        "All Files (*.ICL *.icl *.DLL *.dll *.EXE *.exe *.ICO *.ico *.NIL *.nil);;ICL Files"));

    // The first answer has no icons, so the palette reports it and asks again; the second answer
    // is used.
    answers = {dir.filePath("elsewhere/empty.dll"), dir.filePath("elsewhere/single.ico")};
    tool->OtherItem()->trigger();
    EXPECT_EQ(infos, QStringList{"No icons found in " + dir.filePath("elsewhere/empty.dll")});
    // Both prompts open in the folder of the library shown before, activity.icl's.
    EXPECT_EQ(folders, QStringList(2, QFileInfo(data("activity.icl")).absolutePath()));
    EXPECT_EQ(tool->FileName().toStdString(),
              QString(dir.filePath("elsewhere/single.ico")).toStdString());
    EXPECT_EQ(tool->IconListBox().NumberOfIcons(), 1);
    EXPECT_EQ(Checked(*tool), QStringList{"Other..."});

    // Cancelled after a file without icons: Misc1.icl.
    infos.clear();
    // The second prompt finds the queue empty and cancels; since the last file chosen had no
    // icons, the palette falls back to misc1.icl.
    answers = {dir.filePath("elsewhere/empty.dll")};
    tool->OtherItem()->trigger();
    EXPECT_EQ(infos.size(), 1);
    EXPECT_EQ(tool->FileName().toStdString(), QString(data("misc1.icl")).toStdString());
    EXPECT_EQ(Checked(*tool), QStringList{"Miscellaneous #1"});

    // Cancelled at once: nothing changes.
    tool->EventsItem()->trigger();
    // With the queue empty, the first prompt is cancelled and events.icl stays.
    tool->OtherItem()->trigger();
    EXPECT_EQ(tool->FileName().toStdString(), QString(data("events.icl")).toStdString());
    EXPECT_EQ(Checked(*tool), QStringList{"Events"});
}

TEST_F(IconToolTest, IconsListedAtTheIconSizeAndDroppedWithTwiceItsPixels)
{
    // Builds one icon from PNG images of the given sides, each seeded with its side.
    auto icon = [](std::initializer_list<int> sides) {
        IconResourceImages r;
        for (int side : sides)
            r.images.append(EncodeIconImagePng(IconPattern(side, side, 9, true, true, side)));
        return r;
    };
    Write(dir.filePath("sizes.icl"),
          NeBytes({icon({16, 32, 256}), icon({48}), icon({16}), icon({32, 64})}));
    TIconListBox list;
    list.SetFileName(dir.filePath("sizes.icl"));
    ASSERT_EQ(list.NumberOfIcons(), 4);
    // Drops stay between 32 and 64 pixels: {16, 32, 256} gives 64, {48} stays 48, {16} gives 32,
    // and {32, 64} gives 64.
    const QSize dropped[] = {{64, 64}, {48, 48}, {32, 32}, {64, 64}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Whatever images an icon holds, the list shows it at 32 pixels.
        EXPECT_EQ(list.IconImage(i).size(), QSize(32, 32));
        const IconDrop drop = list.DropFor(i);
        // The page size stays 32 while the image carries up to twice as many pixels.
        EXPECT_EQ(drop.pageSize, QSize(32, 32));
        EXPECT_EQ(drop.image.size(), dropped[i]);
        // What a drag carries comes back whole.
        std::unique_ptr<QMimeData> mime(MakeIconMimeData(drop));
        const auto back = IconDropFromMime(mime.get());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->image, drop.image);
    }
    // The 64-pixel image is used as it is.
    EXPECT_EQ(PixelDifference(list.DropFor(3).image.convertToFormat(QImage::Format_ARGB32),
                              IconPattern(64, 64, 9, true, true, 64)),
              "");
}

TEST_F(IconToolTest, IconsAreNamedInTheirTooltips)
{
    const QByteArray image = EncodeIconImagePng(IconPattern(32, 32, 9, true, true, 1));
    Write(dir.filePath("named.icl"), NeBytes({{QStringLiteral("BIRTHDAY_CAKE"), {image}},
                                              {QString(), {image}},
                                              {QStringLiteral("7"), {image}}}));
    TIconListBox list;
    list.SetFileName(dir.filePath("named.icl"));
    ASSERT_EQ(list.NumberOfIcons(), 3);
    // A resource name becomes words: underscores turn to spaces, and only the first letter stays
    // capital.
    EXPECT_EQ(list.item(0)->toolTip(), QStringLiteral("Birthday cake"));
    EXPECT_EQ(list.item(1)->toolTip(), QStringLiteral("Icon 2"));
    // Unnamed and numeric names both fall back to the one-based position, so "7" at index 2 reads
    // "Icon 3".
    EXPECT_EQ(list.item(2)->toolTip(), QStringLiteral("Icon 3"));
}

TEST_F(IconToolTest, ShippedLibrariesHoldIconsOfTheListSize)
{
    const QStringList files{"activity.icl",       "events.icl", "holiday.icl",
                            "misc1.icl",          "misc2.icl",  "BonusIcons/Animals.icl",
                            "BonusIcons/Food.icl"};
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        IconLibrary lib;
        // ORV_ICON_DIR points at the real libraries rather than the generated ones.
        ASSERT_TRUE(lib.OpenFile(QStringLiteral(ORV_ICON_DIR "/") + name));
        EXPECT_EQ(lib.Kind(), IconFileKind::NeModule);
        EXPECT_GE(lib.NumberOfIcons(), 20);
        for (int i = 0; i < lib.NumberOfIcons(); ++i) {
            // Each icon must decode at both the list size and the larger 96-pixel size.
            const QImage listed = lib.DecodeBest(i, {32, 32});
            EXPECT_EQ(listed.size(), QSize(32, 32));
            EXPECT_EQ(lib.DecodeBest(i, {96, 96}).size(), QSize(96, 96));
            // Drawn, not blank: some pixels are drawn and some transparent.
            int drawn = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    drawn += qAlpha(listed.pixel(x, y)) > 0;
            // Of the 1024 pixels, more than 100 must be drawn and at least one must stay
            // transparent.
            EXPECT_GT(drawn, 100) << i;
            EXPECT_LT(drawn, 1024) << i;
        }
    }
}

// --- with the main window -------------------------------------------------------------------

namespace {

class IconToolWindowTest : public IconToolTest
{
protected:
    void SetUp() override
    {
        IconToolTest::SetUp();
        makeWindow();
    }
    void makeWindow()
    {
        // Each window starts from the preferences in the temporary program folder.
        window = std::make_unique<TCalendarMain>();
        // Messages are dropped and every yes/no question is answered no.
        window->AskInfo = [](const QString&) {};
        window->AskQuestion = [](const QString&, const QString&) { return false; };
        // The stub fixes the example calendar to December 1997, applies a layout when one is set,
        // and returns true as if OK were pressed.
        window->RunPropertiesDialog = [this](TCalendarProperties& dialog) {
            dialog.ExampleCalendar()->SetMainCalMonth(12);
            dialog.ExampleCalendar()->SetMainCalYear(1997);
            if (layout >= 0)
                dialog.ExampleCalendar()->SetCalendarLayout(TCalendarLayout(layout));
            return true;
        };
        window->show();
        window->RunStartup();
    }
    void newCalendar()
    {
        window->NewCalendar();
        // Rendering lays out the cells, which the cell lookups below need.
        window->PageView().RenderFrame();
        // Marked saved, so later modified checks see only what the test itself did.
        window->Session().markSaved();
    }
    QToolButton* button()
    {
        // Found by object name, since the button's text changes with the tool's state.
        return test::ToolButtonNamed(*window, QStringLiteral("ShowHideIconTool"));
    }
    QPoint cellCentre(int day)
    {
        TCalendarPanel32& page = window->CalendarPanel();
        // The centre of the cell's free area, where a drop lands inside that day.
        return page.Cell(page.CellOfDay(day)).rFree.center();
    }
    static IconDrop Icon()
    {
        // The 64-pixel pattern is carried for a page size of 32.
        return {ExpectedIconPixels(IconPattern(64, 64, 50, true, true, 3), 0), QSize(32, 32)};
    }

    std::unique_ptr<TCalendarMain> window;
    // A negative layout leaves the dialog's own layout alone.
    int layout = -1;
};

} // namespace

TEST_F(IconToolWindowTest, ShownOnlyWithDayCellsAndWhenWanted)
{
    TFloatingPalette& tool = window->IconTool();
    EXPECT_TRUE(tool.isHidden()) << "no calendar yet";
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_EQ(button()->text(), "Show Icon Tool");

    newCalendar();
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(button()->text(), "Hide Icon Tool");
    EXPECT_EQ(tool.windowTitle(), "Icons");

    button()->click();
    EXPECT_TRUE(tool.isHidden());
    // Clicking the button also records that the tool is no longer wanted.
    EXPECT_FALSE(window->IconToolWanted);
    EXPECT_EQ(button()->text(), "Show Icon Tool");
    button()->click();
    EXPECT_TRUE(tool.isVisible());

    // A sheet of small months has no day cells: the tool goes, and comes back with a month.
    layout = loMC12Month;
    newCalendar();
    ASSERT_FALSE(window->CalendarPanel().HasDayCells());
    EXPECT_TRUE(tool.isHidden());
    EXPECT_FALSE(button()->isEnabled());
    layout = LOFullCalendarLS;
    newCalendar();
    EXPECT_TRUE(tool.isVisible());
}

TEST_F(IconToolWindowTest, QuitEndsWithTheToolShowingAfterOneQuestion)
{
    newCalendar();
    TFloatingPalette& tool = window->IconTool();
    ASSERT_TRUE(tool.isVisible());
    // Unsaved, so every quit asks first.
    window->Session().markUnsaved();
    // The first quit is answered Cancel, the second No.
    QList<TAnswer> answers{TAnswer::Cancel, TAnswer::No};
    int asked = 0;
    window->AskYesNoCancel = [&](const QString&, const QString&) {
        ++asked;
        return answers.takeFirst();
    };
    // A quit that never ends spins inside Qt without handling events; only another thread can
    // tell.
    std::atomic<bool> ended{false};
    // 300 checks of 50 ms give 15 s; _Exit ends the process without unwinding, since the stuck
    // main thread could not be stopped otherwise.
    std::thread watchdog([&ended] {
        for (int i = 0; i < 300 && !ended; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!ended) {
            std::fputs("quit did not end within 15 s\n", stderr);
            std::_Exit(1);
        }
    });
    bool visibleAfterCancel = false;
    // This quit is cancelled, so exec keeps running until the timer below fires.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit); // Cancel: the program goes on
    // At 50 ms the window and tool must still be up; the second quit is answered No and ends the
    // loop.
    QTimer::singleShot(50, qApp, [&] {
        visibleAfterCancel = window->isVisible() && tool.isVisible();
        QCoreApplication::quit();
    });
    qApp->exec();
    // Set before the join, so the watchdog leaves at its next check.
    ended = true;
    watchdog.join();
    EXPECT_TRUE(visibleAfterCancel);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window->isVisible());
    // Hiding from a quit leaves IconToolWanted true, unlike hiding from the button.
    EXPECT_TRUE(tool.isHidden());
    EXPECT_TRUE(window->IconToolWanted) << "the next start shows the tool again";
}

TEST_F(IconToolWindowTest, ClosedFromItsTitleBarItStaysClosed)
{
    newCalendar();
    TFloatingPalette& tool = window->IconTool();
    ASSERT_TRUE(tool.isVisible());
    tool.close();
    // SetButtons refreshes the button text after the close.
    window->SetButtons();
    EXPECT_TRUE(tool.isHidden());
    EXPECT_FALSE(window->IconToolWanted);
    EXPECT_EQ(button()->text(), "Show Icon Tool");
    button()->click();
    EXPECT_TRUE(tool.isVisible());
}

TEST_F(IconToolWindowTest, HiddenWhileOtherModalWindowsAreOpen)
{
    newCalendar();
    TFloatingPalette& tool = window->IconTool();
    ASSERT_TRUE(tool.isVisible());

    bool hiddenDuring = false;
    QDialog dialog(window.get());
    // With the dialog as context, the timer runs inside the dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&] {
        hiddenDuring = tool.isHidden();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(hiddenDuring);
    EXPECT_TRUE(tool.isVisible()) << "shown again afterwards";

    {
        // The scope hides the tool for its lifetime, and SetButtons does not show it again
        // meanwhile.
        IconToolHiddenScope scope;
        EXPECT_TRUE(tool.isHidden());
        window->SetButtons(); // no re-showing while the scope lives
        EXPECT_TRUE(tool.isHidden());
    }
    EXPECT_TRUE(tool.isVisible());

    // The tool's own dialogs keep it.
    QDialog own(&tool);
    // A dialog parented to the tool leaves the tool showing.
    QTimer::singleShot(0, &own, [&] {
        hiddenDuring = tool.isHidden();
        own.accept();
    });
    own.exec();
    EXPECT_FALSE(hiddenDuring);

    // Not wanted: not shown again after a dialog.
    button()->click();
    QDialog later(window.get());
    QTimer::singleShot(0, &later, [&] { later.accept(); });
    later.exec();
    EXPECT_TRUE(tool.isHidden());
}

TEST_F(IconToolWindowTest, LibraryVisibilityAndPlaceRemembered)
{
    newCalendar();
    window->IconTool().HolidaysItem()->trigger();
    window->IconTool().move(333, 222);
    // Read back rather than assuming 333, 222 is where the tool ended up.
    const QPoint placed = window->IconTool().geometry().topLeft();
    // Closing writes the library path and visibility into the preferences.
    window->close();
    window.reset();

    const TPreferences prefs = LoadPreferences(PrefsFileName());
    EXPECT_EQ(prefs.IconFilePath.toStdString(), QString(data("holiday.icl")).toStdString());
    EXPECT_TRUE(prefs.IconToolWanted);

    makeWindow();
    EXPECT_EQ(window->IconTool().FileName().toStdString(),
              QString(data("holiday.icl")).toStdString());
    EXPECT_EQ(window->IconTool().HolidaysItem()->isChecked(), true);
    newCalendar();
    // The saved place comes back once a calendar shows the tool.
    EXPECT_EQ(window->IconTool().geometry().topLeft(), placed);

    button()->click();
    window->close();
    // Hiding by the button before closing saves IconToolWanted as false.
    EXPECT_FALSE(LoadPreferences(PrefsFileName()).IconToolWanted);
}

TEST_F(IconToolWindowTest, IconDroppedOnADayGoesIntoItsNote)
{
    newCalendar();
    TCalendarPanel32& page = window->CalendarPanel();
    const int cell = page.CellOfDay(14);

    // A drop on day 14 opens that cell for editing and marks the session modified.
    ASSERT_TRUE(window->DropIconOnPage(Icon(), cellCentre(14)));
    EXPECT_TRUE(window->CellEditing);
    EXPECT_EQ(window->CurrentCell, cell);
    EXPECT_TRUE(window->Session().isModified());
    // Saving moves the editor's text into the cell storage that is checked below.
    window->DoSaveRichtext();

    // The note holds one picture: shown at the icon size, with twice its pixels.
    const QByteArray rtf = page.CellStorage(cell).Rtf();
    // picw64 is the image's pixels, and picwgoal480 twips is 480 / 1440 inch, which is 32 pixels
    // at 96 dpi.
    EXPECT_TRUE(rtf.contains("\\pngblip\\picw64\\pich64\\picwgoal480\\pichgoal480"))
        << rtf.left(400).toStdString();

    // One step of the document's history, taking exactly the picture back.
    ASSERT_TRUE(page.History().canUndo());
    EXPECT_EQ(page.History().undoText(), "Drop Icon");
    page.History().undo();
    EXPECT_TRUE(page.CellStorage(cell).IsEmpty());
    // Nothing before the drop can be undone, so the drop was exactly one step.
    EXPECT_FALSE(page.History().canUndo());
    page.History().redo();
    EXPECT_EQ(page.CellStorage(cell).Rtf(), rtf);

    // Dropped into the open editor: where it is dropped, after what was typed; undoing it
    // keeps the typing.
    page.ClickCellAt(cellCentre(14).x(), cellCentre(14).y());
    RichEdit& editor = window->CellEditor();
    editor.MoveToEnd();
    QTest::keyClicks(&editor, "Dentist");
    const QRect end = editor.cursorRect();
    // Dropped 20 pixels right of the cursor at the end, so the picture lands after the typed word.
    ASSERT_TRUE(window->DropIconInEditor(Icon(), end.center() + QPoint(20, 0)));
    window->DoSaveRichtext();
    const QByteArray both = page.CellStorage(cell).Rtf();
    EXPECT_EQ(both.count("\\pngblip"), 2);
    EXPECT_LT(both.indexOf("Dentist"), both.lastIndexOf("\\pngblip"));
    // Undo takes back only the second picture.
    page.History().undo();
    EXPECT_EQ(page.CellStorage(cell).Rtf().count("\\pngblip"), 1);
    EXPECT_TRUE(page.CellStorage(cell).Rtf().contains("Dentist"));
}

TEST_F(IconToolWindowTest, DropsRefusedOutsideDayCells)
{
    newCalendar();
    TCalendarPanel32& page = window->CalendarPanel();
    const QPoint outside(2, 2); // the page margin
    ASSERT_FALSE(page.IsPointInCell(outside.x(), outside.y()));
    EXPECT_FALSE(window->DropIconOnPage(Icon(), outside));
    // With no editor open, a drop into it is refused.
    EXPECT_FALSE(window->DropIconInEditor(Icon(), QPoint(5, 5))) << "no editor open";
    EXPECT_FALSE(window->Session().isModified());
    EXPECT_FALSE(window->CellEditing);
    EXPECT_FALSE(page.HasAnyCellText());
}

TEST_F(IconToolWindowTest, PageTakesOnlyDragsOfTheIconList)
{
    newCalendar();
    // Qt hands drag events only from its own drag loop to widgets: the page's drop filter is
    // given them directly.
    QWidget& view = window->PageView();
    // The filter is found by object name and fed events directly.
    QObject* target = view.findChild<QObject*>(QStringLiteral("IconDropTarget"));
    ASSERT_NE(target, nullptr);
    // Each event is ignored first, so its acceptance afterwards shows only the filter's verdict.
    auto send = [&](QMimeData* mime, const QPoint& at, QEvent::Type type) {
        if (type == QEvent::Drop) {
            QDropEvent e(at, Qt::CopyAction, mime, Qt::LeftButton, {});
            e.ignore();
            target->eventFilter(&view, &e);
            return e.isAccepted();
        }
        QDragMoveEvent e(at, Qt::CopyAction, mime, Qt::LeftButton, {}, type);
        e.ignore();
        target->eventFilter(&view, &e);
        return e.isAccepted();
    };
    std::unique_ptr<QMimeData> icon(MakeIconMimeData(Icon()));
    EXPECT_TRUE(send(icon.get(), cellCentre(3), QEvent::DragMove));
    // Outside a day cell even a drag move is refused.
    EXPECT_FALSE(send(icon.get(), QPoint(2, 2), QEvent::DragMove));
    EXPECT_FALSE(send(icon.get(), QPoint(2, 2), QEvent::Drop));
    EXPECT_FALSE(window->Session().isModified());

    // An image from another program, and icon data claiming another process, are refused.
    QMimeData picture;
    // Plain image data without the icon format is not taken.
    picture.setImageData(Icon().image);
    EXPECT_FALSE(send(&picture, cellCentre(3), QEvent::Drop));
    QMimeData forged;
    // Bytes under the icon format that were not made by MakeIconMimeData are refused.
    forged.setData(QStringLiteral("application/x-orvanel-icon"), QByteArray(40, '\x01'));
    EXPECT_FALSE(send(&forged, cellCentre(3), QEvent::Drop));
    EXPECT_FALSE(window->Session().isModified());

    // A genuine drop on day 3 is taken, modifies the session and selects that day's cell.
    EXPECT_TRUE(send(icon.get(), cellCentre(3), QEvent::Drop));
    EXPECT_TRUE(window->Session().isModified());
    EXPECT_EQ(window->CurrentCell, window->CalendarPanel().CellOfDay(3));
}
