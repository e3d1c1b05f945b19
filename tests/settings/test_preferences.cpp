/*
 * Tests the folder rule, preferences, recent files, per-document event files and window placements
 * against files in temporary folders. ProgramFolderTest gives each test its own program,
 * installed-data, user-config and user-data folders through SetProgramFolders, then restores the
 * detected ones afterwards. Inside it, PrefsFileName, FindReadFile and WritableFileName resolve
 * within the test's folders. Plain TEST cases parse with IniFile or use a QTemporaryDir directly.
 * Placement tests cover section names by pixels per inch, pulling stored bounds onto a screen,
 * centring a first window and restoring a maximised one.
 */
#include "core/inifile.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "widgets/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Each test runs with program, data and user folders of its own.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A temporary folder that could not be created would leave every path below meaningless.
        ASSERT_TRUE(root.isValid());
        // Each sub-folder must exist before it is handed over as one of the program folders.
        for (const char* sub : {"bin", "share", "config", "data"})
            QDir(root.path()).mkpath(sub);
        folders = {root.filePath("bin"), root.filePath("share"), root.filePath("config"),
                   root.filePath("data")};
        SetProgramFolders(folders);
    }
    // Puts back the folders detected for the real program, so nothing later resolves into the
    // deleted temporary folder.
    void TearDown() override { SetProgramFolders(DetectProgramFolders()); }

    static void Touch(const QString& path)
    {
        // Missing parent folders are created first, and opening for writing leaves an empty file.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QByteArray FileBytes(const QString& path)
    {
        QFile f(path);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A failed open yields an empty array.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir root;
    ProgramFolders folders;
};

} // namespace

// --- the folder rule ------------------------------------------------------------------------

TEST_F(ProgramFolderTest, ReadOnlyFilesComeFromTheProgramFolderThenTheDataFolder)
{
    EXPECT_TRUE(ProgramDir().endsWith('/'));
    // ProgramDir ends with a slash, so names can be appended directly, as in ProgramDir() +
    // "MISC1.ICL".
    EXPECT_EQ(ProgramDir(), folders.program + '/');
    // With the file nowhere, the result is an empty string.
    EXPECT_EQ(FindReadFile("help/index.html"), QString()) << "nowhere yet";

    Touch(folders.installedData + "/help/index.html");
    EXPECT_EQ(FindReadFile("help/index.html"), folders.installedData + "/help/index.html");
    // The program folder is searched before installed data, so the copy placed there now wins.
    Touch(folders.program + "/help/index.html");
    EXPECT_EQ(FindReadFile("help/index.html"), folders.program + "/help/index.html");

    // Names differing only in case find the file; an exact name anywhere wins.
    Touch(folders.installedData + "/misc1.icl");
    // A lower-case file is found for an upper-case request.
    EXPECT_EQ(FindReadFile("MISC1.ICL"), folders.installedData + "/misc1.icl");
    Touch(folders.installedData + "/MISC1.ICL");
    EXPECT_EQ(FindReadFile("MISC1.ICL"), folders.installedData + "/MISC1.ICL");
    // The case-insensitive match applies only to the file name, never to the folders on the way.
    EXPECT_EQ(FindReadFile("HELP/INDEX.HTML"), QString()) << "only the last part is matched so";
}

TEST_F(ProgramFolderTest, WrittenFilesAreTheUsersWhereverTheProgramIs)
{
    // A writable program folder (a build folder, a copy shared by several users) keeps none of
    // them: a second user would otherwise see the first user's recent files.
    EXPECT_EQ(PrefsFileName(), folders.userConfig + "/QV.ini");
    // Data files go to the user data folder.
    EXPECT_EQ(WritableFileName("QVRECUR.DAX", WrittenFileKind::Data),
              folders.userData + "/QVRECUR.DAX");
    EXPECT_EQ(FirstDocumentFolder(), ProgramDir()) << "a program run from where it was unpacked";
    EXPECT_TRUE(QDir(folders.program).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << "nothing is written beside the program";

    // Files an earlier version kept beside the program are the user's first copies, once.
    QDir(folders.userConfig).remove("QV.ini");
    // Removing the user's copies makes the next lookups take over the old files beside the
    // program.
    QDir(folders.userData).remove("QVRECUR.DAX");
    // Each old file holds "old " and its name, so a copied file can be recognised by its bytes.
    for (const char* name : {"QV.ini", "QVRECUR.DAX", "Clipbrd.tmp"}) {
        QFile old(folders.program + '/' + name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray("old ") + name);
    }
    // Asking for the name copies the old file into the user's folder.
    EXPECT_EQ(FileBytes(PrefsFileName()), "old QV.ini");
    EXPECT_EQ(FileBytes(WritableFileName("QVRECUR.DAX", WrittenFileKind::Data)), "old QVRECUR.DAX");
    EXPECT_FALSE(QFileInfo::exists(WritableFileName("Clipbrd.tmp", WrittenFileKind::Data)))
        << "only settings and recurring dates are taken over";
    {
        QFile mine(PrefsFileName());
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
    }
    EXPECT_EQ(FileBytes(PrefsFileName()), "mine") << "the user's own copy is never replaced";

    // The tests run as root, for whom permission bits do not stop writing: /proc does.
    ASSERT_FALSE(FolderIsWritable("/proc"));
    // Same folders, but the program sits in an unwritable place and the user folders do not exist
    // yet.
    ProgramFolders readOnly = folders;
    readOnly.program = "/proc";
    readOnly.userConfig = root.filePath("config2/orvanel");
    readOnly.userData = root.filePath("data2/orvanel");
    SetProgramFolders(readOnly);
    EXPECT_EQ(PrefsFileName(), readOnly.userConfig + "/QV.ini");
    EXPECT_EQ(WritableFileName("Clipbrd.tmp", WrittenFileKind::Data),
              readOnly.userData + "/Clipbrd.tmp");
    EXPECT_TRUE(QFileInfo(readOnly.userConfig).isDir()) << "the user's folder is created";
    EXPECT_TRUE(QFileInfo(readOnly.userData).isDir());
    // An installed program: the file dialogs start in the user's documents, not in its folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString expected = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    // FirstDocumentFolder ends with '/' just as ProgramDir does.
    EXPECT_EQ(FirstDocumentFolder(), expected + '/');
}

// --- preferences ----------------------------------------------------------------------------

TEST_F(ProgramFolderTest, FreshInstallationDefaults)
{
    QString error;
    // Loading a file that does not exist gives the defaults and no error.
    const TPreferences p = LoadPreferences(PrefsFileName(), &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(p.MainZoomPercent, 60);
    EXPECT_EQ(p.PreviewZoomPercent, 30);
    EXPECT_EQ(p.DefaultFontName, "Arial");
    EXPECT_EQ(p.DefaultFontSize, 10);
    EXPECT_FALSE(p.DefaultFontBold || p.DefaultFontItalic || p.DefaultFontUnderline ||
                 p.DefaultFontStrikeout);
    EXPECT_EQ(p.DefaultFontColor, clBlack);
    // The default icon library is the name beside the program even when no such file exists.
    EXPECT_EQ(p.IconFilePath, ProgramDir() + "MISC1.ICL");
    EXPECT_TRUE(p.IconToolWanted);
    EXPECT_TRUE(p.HintsOn);
    EXPECT_FALSE(QFile::exists(PrefsFileName())) << "loading does not create the file";

    // An icon library installed with the program's data is the default when the program
    // folder has none.
    Touch(folders.installedData + "/MISC1.ICL");
    // Once the file is in installed data and none is beside the program, the default points there.
    EXPECT_EQ(DefaultPreferences().IconFilePath, folders.installedData + "/MISC1.ICL");
}

TEST_F(ProgramFolderTest, EveryPreferenceSurvivesARestart)
{
    TPreferences p = DefaultPreferences();
    p.MainZoomPercent = 90;
    p.PreviewZoomPercent = 40;
    // Name, size, style flags and colour are set together through SetDefaultFont.
    p.SetDefaultFont(TFont("Times New Roman", 14, fsStrikeOut | fsItalic, clRed));
    p.IconFilePath = ProgramDir() + "BonusIcons/HOLIDAY.ICL";
    p.IconToolWanted = false;
    p.HintsOn = false;
    QString error;
    ASSERT_TRUE(SavePreferences(p, PrefsFileName(), &error)) << error.toStdString();
    // The whole structure is compared, so every field must come back unchanged.
    EXPECT_EQ(LoadPreferences(PrefsFileName()), p);

    const QByteArray bytes = FileBytes(PrefsFileName());
    // Lines end in CRLF, and the font section holds the name, then the size.
    EXPECT_TRUE(bytes.contains("[Default Font]\r\nName=Times New Roman\r\nSize=14\r\n"));
    EXPECT_TRUE(bytes.contains("Strikeout=1\r\n"));
    // clRed is stored as the decimal number 255.
    EXPECT_TRUE(bytes.contains("Color=255\r\n"));
    EXPECT_FALSE(bytes.contains(" = ")) << "entries are key=value without blanks";
}

TEST_F(ProgramFolderTest, SavingKeepsRecentFilesAndPlacements)
{
    const QString path = PrefsFileName();
    // A recent file and a window placement are written first, then preferences are saved into the
    // same file.
    TRecentFiles mru;
    mru.Add("/home/u/Jan.qvf");
    ASSERT_TRUE(mru.Save(path));
    QWidget window;
    window.setGeometry(40, 50, 300, 200);
    ASSERT_TRUE(SavePlacement(&window, "TCalendarMain", path));

    ASSERT_TRUE(SavePreferences(DefaultPreferences(), path));
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ReadRecentFiles(ini), QStringList{"/home/u/Jan.qvf"});
    // Right is left plus width: 40 + 300 = 340.
    EXPECT_EQ(ini.ReadInteger("TCalendarMain_Placement", "Right", 0), 340);
}

TEST(Preferences, StoredValuesThatAreNotUsableGiveTheDefaults)
{
    IniFile ini;
    // Lower-case section and key names still match. A non-number, Size 0 and an empty On fall back
    // to the defaults. Bold=2 counts as true, Italic=x as false, and a $-prefixed hexadecimal
    // colour is accepted.
    ASSERT_TRUE(ini.Parse("[zooming]\r\nmain=abc\r\nProp=45\r\n"
                          "[Default Font]\r\nSize=0\r\nBold=2\r\nItalic=x\r\nColor=$FF0000\r\n"
                          "[Icons]\r\nVisible=0\r\n[Hints]\r\nOn=\r\n"));
    const TPreferences p = ReadPreferences(ini);
    EXPECT_EQ(p.MainZoomPercent, 60);
    EXPECT_EQ(p.PreviewZoomPercent, 45);
    EXPECT_EQ(p.DefaultFontSize, 10);
    EXPECT_TRUE(p.DefaultFontBold);
    EXPECT_FALSE(p.DefaultFontItalic);
    EXPECT_EQ(p.DefaultFontColor, clBlue);
    EXPECT_FALSE(p.IconToolWanted);
    EXPECT_TRUE(p.HintsOn);

    QString error;
    QTemporaryDir dir;
    QFile binary(dir.filePath("QV.ini"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // Control bytes before the first section make loading report an error and return the defaults.
    binary.write(QByteArray("\x00\x01\x02[Zooming]\r\nMain=90", 20));
    binary.close();
    EXPECT_EQ(LoadPreferences(dir.filePath("QV.ini"), &error).MainZoomPercent, 60);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(SavePreferences(DefaultPreferences(), dir.filePath("QV.ini")))
        << "a damaged file does not block saving";
    // A missing folder makes saving fail, and an error message is set.
    EXPECT_FALSE(SavePreferences(DefaultPreferences(), dir.filePath("none/QV.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Preferences, ColourTableEntryIsTheLastEqualOneElseTheFirst)
{
    // Sixteen entries: black at 0, red at 3 and 9, white everywhere else.
    std::array<TColor, 16> table{};
    table.fill(clWhite);
    table[0] = clBlack;
    table[3] = clRed;
    table[9] = clRed;
    // The last equal entry wins: red gives 9 and white gives 15. A colour not in the table gives
    // 0.
    EXPECT_EQ(ColorTableIndex(table, clRed), 9);
    EXPECT_EQ(ColorTableIndex(table, clBlack), 0);
    EXPECT_EQ(ColorTableIndex(table, clWhite), 15);
    EXPECT_EQ(ColorTableIndex(table, clLime), 0);
}

TEST(RecentFiles, MostRecentFirstAtMostFiveAndStoredAsF0)
{
    TRecentFiles mru;
    // Six files into a list of five drops the oldest, /a.qvf.
    for (const char* f : {"/a.qvf", "/b.qvf", "/c.qvf", "/d.qvf", "/e.qvf", "/f.qvf"})
        mru.Add(f);
    EXPECT_EQ(mru.Files(), QStringList({"/f.qvf", "/e.qvf", "/d.qvf", "/c.qvf", "/b.qvf"}));
    // Adding a listed file moves it to the front instead of listing it twice.
    mru.Add("/d.qvf");
    EXPECT_EQ(mru.Files(), QStringList({"/d.qvf", "/f.qvf", "/e.qvf", "/c.qvf", "/b.qvf"}));
    mru.Remove("/e.qvf");
    EXPECT_EQ(mru.Files().size(), 4);

    QTemporaryDir dir;
    const QString path = dir.filePath("QV.ini");
    mru.Add("/with\nbreak.qvf"); // a name no profile line can hold is left out
    ASSERT_TRUE(mru.Save(path));
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    // Keys are numbered from F0 without gaps, most recent first.
    EXPECT_EQ(ini.ReadSection("MRU"), QStringList({"F0", "F1", "F2", "F3"}));
    EXPECT_EQ(ini.ReadString("MRU", "F0", ""), "/d.qvf");

    TRecentFiles again;
    again.Load(path);
    // Loading returns the saved order.
    EXPECT_EQ(again.Files(), QStringList({"/d.qvf", "/f.qvf", "/c.qvf", "/b.qvf"}));
}

// --- placements -----------------------------------------------------------------------------

TEST(EventFiles, RememberedPerDocumentLatestFirstBesideTheOtherSettings)
{
    // One ini file holds both the recent files and the event files, so writing one must not remove
    // the other.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("orvanel.ini"));
    TRecentFiles recent;
    recent.Add(QStringLiteral("/home/a/family.QVF"));
    ASSERT_TRUE(recent.Save(ini));
    const QString family = QStringLiteral("/home/a/family.QVF");
    const QString club = QStringLiteral("/home/a/club.QVF");
    // Event files are kept per document path, in the order given.
    ASSERT_TRUE(WriteDocumentEventFiles(ini, family, {"/cal/birthdays.ics", "/cal/school.ics"}));
    // The name containing '|' is not kept, so club keeps only its first file.
    ASSERT_TRUE(WriteDocumentEventFiles(ini, club, {"/cal/club.ics", "/odd|name.ics"}));
    EXPECT_EQ(ReadDocumentEventFiles(ini, family),
              QStringList({"/cal/birthdays.ics", "/cal/school.ics"}));
    EXPECT_EQ(ReadDocumentEventFiles(ini, club), QStringList{"/cal/club.ics"});
    EXPECT_TRUE(ReadDocumentEventFiles(ini, QStringLiteral("/home/a/other.QVF")).isEmpty());
    // An empty document name finds nothing.
    EXPECT_TRUE(ReadDocumentEventFiles(ini, QString()).isEmpty());
    // No files any more: the document is forgotten; the other settings stay.
    ASSERT_TRUE(WriteDocumentEventFiles(ini, family, {}));
    EXPECT_TRUE(ReadDocumentEventFiles(ini, family).isEmpty());
    EXPECT_EQ(ReadDocumentEventFiles(ini, club), QStringList{"/cal/club.ics"});
    TRecentFiles again;
    again.Load(ini);
    EXPECT_EQ(again.Files(), QStringList{family});
}

TEST(Placement, SectionNameCarriesThePixelsPerInchAbove96)
{
    // Up to 96 pixels per inch the section uses the plain name; above 96 the number is appended.
    EXPECT_EQ(PlacementSection("TCalendarMain", 96), "TCalendarMain_Placement");
    EXPECT_EQ(PlacementSection("TCalendarMain", 72), "TCalendarMain_Placement");
    EXPECT_EQ(PlacementSection("TCalendarMain", 120), "TCalendarMain_Placement120");
    EXPECT_EQ(PlacementSection("TFloatingPalette", 144), "TFloatingPalette_Placement144");
}

TEST(Placement, StoredBoundsArePulledInsideTheScreen)
{
    // Stored placements are left, top, right, bottom; the expected QRect is left, top, width,
    // height.
    const QRect screen(0, 0, 800, 600);
    struct Case
    {
        TWindowPlacement stored;
        QRect expected;
    } cases[] = {
        {{10, 20, 410, 320}, QRect(10, 20, 400, 300)},    // inside: unchanged
        {{600, 20, 1000, 320}, QRect(400, 20, 400, 300)}, // past the right edge
        {{10, 500, 410, 800}, QRect(10, 300, 400, 300)},  // below the bottom
        {{-50, -30, 350, 270}, QRect(0, 0, 400, 300)},    // left of and above the screen
        {{-100, 0, 1000, 700}, QRect(0, 0, 800, 600)},    // larger than the screen: cut
        {{0, 0, 0, 0}, QRect()},                          // nothing stored
        {{100, 100, 50, 300}, QRect()},                   // no width
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, QRect(0, 0, 800, 600)},
    };
    // A window past an edge is moved back by its overrun: right 1000 on an 800-wide screen moves
    // left by 200, to 400. A window larger than the screen is cut to it, and a zero or negative
    // width gives a null rect.
    for (const Case& c : cases)
        EXPECT_EQ(FitPlacement(c.stored, screen), c.expected)
            << c.stored.Left << "," << c.stored.Top << "," << c.stored.Right << ","
            << c.stored.Bottom;
    // A screen that does not start at the origin.
    EXPECT_EQ(FitPlacement({1500, 20, 1900, 320}, QRect(800, 0, 1024, 768)),
              QRect(1424, 20, 400, 300));
}

TEST_F(ProgramFolderTest, RestoreCentresAFirstWindowAndWritesTheResultAtOnce)
{
    const QString path = PrefsFileName();
    // The expected position is the centre of the primary screen's available area; a 1920-wide area
    // gives a left edge of 760.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(400, 300);
    RestorePlacement(&window, "TCalendarMain", path);
    EXPECT_EQ(window.geometry(), QRect(screen.left() + (screen.width() - 400) / 2,
                                       screen.top() + (screen.height() - 300) / 2, 400, 300));
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    // With nothing stored, restoring writes the centred bounds at once; Bottom is top plus 300.
    EXPECT_EQ(ini.ReadInteger("TCalendarMain_Placement", "Left", -1), window.geometry().left());
    EXPECT_EQ(ini.ReadInteger("TCalendarMain_Placement", "Bottom", -1),
              window.geometry().top() + 300);
    EXPECT_EQ(ini.ReadString("TCalendarMain_Placement", "Maximized", ""), "0");
}

TEST_F(ProgramFolderTest, MaximisedWindowKeepsItsNormalBounds)
{
    const QString path = PrefsFileName();
    IniFile ini;
    // Stored bounds from 30,40 to 530,440 give a normal geometry of 500 by 400.
    ASSERT_TRUE(ini.WriteInteger("TCalendarMain_Placement", "Left", 30));
    ASSERT_TRUE(ini.WriteInteger("TCalendarMain_Placement", "Top", 40));
    ASSERT_TRUE(ini.WriteInteger("TCalendarMain_Placement", "Right", 530));
    ASSERT_TRUE(ini.WriteInteger("TCalendarMain_Placement", "Bottom", 440));
    ASSERT_TRUE(ini.WriteBool("TCalendarMain_Placement", "Maximized", true));
    // Another resolution's placement must not be taken.
    ASSERT_TRUE(ini.WriteInteger("TCalendarMain_Placement120", "Bottom", 10));
    ASSERT_TRUE(ini.Save(path));

    QWidget window;
    RestorePlacement(&window, "TCalendarMain", path);
    window.show();
    EXPECT_TRUE(window.isMaximized());
    // The normal bounds survive while the window is maximised.
    EXPECT_EQ(window.normalGeometry(), QRect(30, 40, 500, 400));

    ASSERT_TRUE(SavePlacement(&window, "TCalendarMain", path));
    ASSERT_TRUE(ini.Load(path));
    // Saving a maximised window keeps its normal bounds and its maximised flag, and leaves the
    // other resolution's section alone.
    EXPECT_EQ(ReadPlacement(ini, "TCalendarMain_Placement", false).Right, 530);
    EXPECT_TRUE(ReadPlacement(ini, "TCalendarMain_Placement", false).Maximized);
    EXPECT_EQ(ini.ReadInteger("TCalendarMain_Placement120", "Bottom", 0), 10);
}
