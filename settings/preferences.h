#pragma once
// The settings kept between runs in QV.ini: zoom of the main page and of the properties
// preview, the default font for new cell text, the icon library and whether the icon tool is
// shown, the hints switch, the recent files and the placements of windows.
//
// Each operation opens the file, reads or writes it and closes it again; nothing is cached.
#include "core/colors.h"
#include "core/font.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;

namespace orv {

class IniFile;

struct TPreferences
{
    int MainZoomPercent = 60;
    int PreviewZoomPercent = 30;
    QString DefaultFontName = QStringLiteral("Arial");
    int DefaultFontSize = 10;
    bool DefaultFontBold = false;
    bool DefaultFontItalic = false;
    bool DefaultFontUnderline = false;
    bool DefaultFontStrikeout = false;
    TColor DefaultFontColor = clBlack;
    QString IconFilePath; // DefaultIconFilePath() in a fresh installation
    bool IconToolWanted = true;
    bool HintsOn = true;
    // The folder the file dialogs used last; empty until a file was chosen.
    QString LastFolder;

    TFont DefaultFont() const;
    void SetDefaultFont(const TFont& font);

    bool operator==(const TPreferences&) const = default;
};

// MISC1.ICL where the program finds it (program folder, then installed data), or in the
// program folder when it is nowhere.
QString DefaultIconFilePath();
// The settings of a fresh installation.
TPreferences DefaultPreferences();

// Reads what the file holds over the defaults: a missing section or key, or a value that is
// not a number, gives the default. A font size outside 1..1638 points also gives the default.
TPreferences ReadPreferences(const IniFile& ini);
void WritePreferences(IniFile& ini, const TPreferences& prefs);

// The file may be missing (defaults) or unreadable (defaults, and `error` says why).
TPreferences LoadPreferences(const QString& fileName, QString* error = nullptr);
// Rewrites the preference keys and keeps every other entry (recent files, placements).
bool SavePreferences(const TPreferences& prefs, const QString& fileName, QString* error = nullptr);

// The event files chosen last for printing a document's months, kept in the preferences file
// per document (section "[Event Files]", the latest documents first, at most 30): the
// document's path, then its files, separated by "|". Documents themselves stay as they are.
QStringList ReadDocumentEventFiles(const QString& iniFileName, const QString& document);
bool WriteDocumentEventFiles(const QString& iniFileName, const QString& document,
                             const QStringList& files, QString* error = nullptr);

// The holidays chosen last for filling and printing months (section "[Holidays]"): a set's
// code ("DE", "DE-BY"; empty: none) and whether its names are in the country's language.
struct HolidayChoiceSetting
{
    QString code;
    bool localNames = false;
};
HolidayChoiceSetting ReadHolidayChoice(const QString& iniFileName);
bool WriteHolidayChoice(const QString& iniFileName, const HolidayChoiceSetting& choice,
                        QString* error = nullptr);

// The entry of a 16-colour table that the default font colour uses: the last entry equal to
// the colour, or entry 0 when none is.
int ColorTableIndex(const std::array<TColor, 16>& table, TColor color);

// --- recent files: section "MRU", keys F0, F1, ... most recent first ------------------------

constexpr int kMaxRecentFiles = 5;
// Whether two names lead to the same file, compared as the file system compares names: the
// absolute, cleaned paths (through symbolic links where both exist), letter case counting
// where the system's file names are case-sensitive.
bool SameFileName(const QString& a, const QString& b);
QStringList ReadRecentFiles(const IniFile& ini, int max = kMaxRecentFiles);
// Replaces the section. Names that a profile line cannot hold (line breaks, surrounding
// blanks) are left out.
void WriteRecentFiles(IniFile& ini, const QStringList& files);

// The recent files list: at most `max` distinct names, most recent first.
class TRecentFiles
{
public:
    explicit TRecentFiles(int max = kMaxRecentFiles) : m_max(max) {}

    const QStringList& Files() const { return m_files; }
    bool IsEmpty() const { return m_files.isEmpty(); }
    // Puts the file at the top, dropping an older entry of it and the oldest beyond max. The
    // name is taken by value: it may be one of the list's own entries.
    void Add(QString fileName);
    void Remove(QString fileName);
    void Clear() { m_files.clear(); }

    void Load(const QString& iniFileName);
    bool Save(const QString& iniFileName, QString* error = nullptr) const;

private:
    QStringList m_files;
    int m_max;
};

// --- window placements ----------------------------------------------------------------------

struct TWindowPlacement
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Maximized = false;
};

// "<class>_Placement", with the pixels per inch appended above 96.
QString PlacementSection(const QString& className, int pixelsPerInch);
TWindowPlacement ReadPlacement(const IniFile& ini, const QString& section, bool maximizedDefault);
void WritePlacement(IniFile& ini, const QString& section, const TWindowPlacement& placement);

// The bounds a stored placement gets on a screen: a rectangle reaching past the right or
// bottom edge moves back inside it (and is cut to the screen when larger); one beginning left
// of or above the screen moves inside too, so the title bar stays reachable. Empty when
// nothing usable is stored (Bottom 0, or no width or height).
QRect FitPlacement(const TWindowPlacement& placement, const QRect& screen);

// Pixels per inch of the screen a window is on (device pixels, so 120 at 125 % scaling).
int ScreenPixelsPerInch(const QWidget* window);

// At the first showing of a window: its stored bounds, pulled inside the screen, or centred
// (CenterForm) when none are stored; maximised when stored so; then written back at once.
void RestorePlacement(QWidget* window, const QString& className, const QString& fileName);
// Moves (and where needed shrinks) a window that is not maximised so that its frame, title bar
// included, lies inside the available area of its screen (before the window system gave it a
// frame, its own bounds do).
void KeepFrameOnScreen(QWidget* window);
// When a window closes: its normal bounds (also while maximised) and whether it is maximised.
bool SavePlacement(const QWidget* window, const QString& className, const QString& fileName,
                   QString* error = nullptr);

} // namespace orv
