/*
 * Reads and writes the program's preferences, recent files, per-document event file lists, the
 * holiday choice and window placements in an INI file through IniFile. Every save is a
 * read-modify-write: LoadForUpdate loads the existing file or starts empty, a Write helper
 * replaces only its own keys or section, and SaveIni writes the whole file back, so sections
 * written elsewhere survive. Readers fall back to defaults for missing keys or an unloadable file.
 * File names are compared with SameFileName, so the recent list and the event lines hold each file
 * once. Placements are kept per window class and per screen density, and are fitted onto the
 * screen before use.
 */
#include "settings/preferences.h"

#include "core/inifile.h"
#include "settings/paths.h"
#include "widgets/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// Section names of the INI file; each reader and its writer use the same constant, so renaming one
// here moves the stored values of both.
const QString kZooming = QStringLiteral("Zooming");
const QString kFont = QStringLiteral("Default Font");
const QString kIcons = QStringLiteral("Icons");
const QString kHints = QStringLiteral("Hints");
const QString kMru = QStringLiteral("MRU");
const QString kFolders = QStringLiteral("Folders");

// Matches the size bound of the formatting bar; a stored size outside 1..kMaxFontSize is not
// taken.
constexpr int kMaxFontSize = 1638;

// Reads the file for a read-modify-write; a missing file is an empty one. A file that is not
// readable as INI text is replaced rather than left in the way of every later save.
void LoadForUpdate(IniFile& ini, const QString& fileName)
{
    // After a failed load the next Save writes only the values written in this update.
    if (!ini.Load(fileName))
        ini.Clear();
}

// The error text is copied out only when the caller passed a place for it.
bool SaveIni(const IniFile& ini, const QString& fileName, QString* error)
{
    if (ini.Save(fileName))
        return true;
    if (error)
        *error = ini.Error();
    return false;
}

} // namespace

// Each flag adds one style bit, e.g. Bold and Underline set give fsBold | fsUnderline.
TFont TPreferences::DefaultFont() const
{
    TFontStyles style = 0;
    if (DefaultFontBold)
        style |= fsBold;
    if (DefaultFontItalic)
        style |= fsItalic;
    if (DefaultFontUnderline)
        style |= fsUnderline;
    if (DefaultFontStrikeout)
        style |= fsStrikeOut;
    return TFont(DefaultFontName, DefaultFontSize, style, DefaultFontColor);
}

// The inverse of DefaultFont: the font is split into the separate fields that WritePreferences
// stores as keys of their own.
void TPreferences::SetDefaultFont(const TFont& font)
{
    DefaultFontName = font.Name();
    DefaultFontSize = font.Size();
    DefaultFontBold = font.Bold();
    DefaultFontItalic = font.Italic();
    DefaultFontUnderline = font.Underline();
    DefaultFontStrikeout = font.StrikeOut();
    DefaultFontColor = font.Color();
}

// When FindReadFile finds no icon library, the name it would have in the program folder is used,
// so the preferences always hold a path.
QString DefaultIconFilePath()
{
    const QString found = FindReadFile(QStringLiteral("MISC1.ICL"));
    return found.isEmpty() ? ProgramDir() + QStringLiteral("MISC1.ICL") : found;
}

// All fields keep TPreferences' initial values except the icon path, which depends on the folders
// of this run.
TPreferences DefaultPreferences()
{
    TPreferences p;
    p.IconFilePath = DefaultIconFilePath();
    return p;
}

// Missing keys keep the defaults; the four style flags, Visible and On fall back to fixed literals
// rather than to the defaults' fields.
TPreferences ReadPreferences(const IniFile& ini)
{
    TPreferences p = DefaultPreferences();
    p.MainZoomPercent = ini.ReadInteger(kZooming, QStringLiteral("Main"), p.MainZoomPercent);
    p.PreviewZoomPercent = ini.ReadInteger(kZooming, QStringLiteral("Prop"), p.PreviewZoomPercent);
    p.DefaultFontName = ini.ReadString(kFont, QStringLiteral("Name"), p.DefaultFontName);
    const int size = ini.ReadInteger(kFont, QStringLiteral("Size"), p.DefaultFontSize);
    // A size of 0, a negative one or e.g. 5000 from a hand-edited file keeps the default size; it
    // is not clamped.
    if (size >= 1 && size <= kMaxFontSize)
        p.DefaultFontSize = size;
    p.DefaultFontBold = ini.ReadBool(kFont, QStringLiteral("Bold"), false);
    p.DefaultFontItalic = ini.ReadBool(kFont, QStringLiteral("Italic"), false);
    p.DefaultFontUnderline = ini.ReadBool(kFont, QStringLiteral("Underline"), false);
    p.DefaultFontStrikeout = ini.ReadBool(kFont, QStringLiteral("Strikeout"), false);
    p.DefaultFontColor = ini.ReadInteger(kFont, QStringLiteral("Color"), p.DefaultFontColor);
    p.IconFilePath = ini.ReadString(kIcons, QStringLiteral("File"), p.IconFilePath);
    p.IconToolWanted = ini.ReadBool(kIcons, QStringLiteral("Visible"), true);
    p.HintsOn = ini.ReadBool(kHints, QStringLiteral("On"), true);
    p.LastFolder = ini.ReadString(kFolders, QStringLiteral("Last"), QString());
    return p;
}

// Writes into the same sections and keys that ReadPreferences reads.
void WritePreferences(IniFile& ini, const TPreferences& p)
{
    ini.WriteInteger(kZooming, QStringLiteral("Main"), p.MainZoomPercent);
    ini.WriteInteger(kZooming, QStringLiteral("Prop"), p.PreviewZoomPercent);
    ini.WriteString(kFont, QStringLiteral("Name"), p.DefaultFontName.trimmed());
    ini.WriteInteger(kFont, QStringLiteral("Size"), p.DefaultFontSize);
    ini.WriteBool(kFont, QStringLiteral("Bold"), p.DefaultFontBold);
    ini.WriteBool(kFont, QStringLiteral("Italic"), p.DefaultFontItalic);
    ini.WriteBool(kFont, QStringLiteral("Underline"), p.DefaultFontUnderline);
    ini.WriteBool(kFont, QStringLiteral("Strikeout"), p.DefaultFontStrikeout);
    ini.WriteInteger(kFont, QStringLiteral("Color"), p.DefaultFontColor);
    ini.WriteBool(kIcons, QStringLiteral("Visible"), p.IconToolWanted);
    ini.WriteBool(kHints, QStringLiteral("On"), p.HintsOn);
    // A path a profile line cannot hold keeps the stored one rather than cutting the line.
    ini.WriteString(kIcons, QStringLiteral("File"), p.IconFilePath);
    // An empty last folder writes nothing, so a folder stored earlier stays in the file.
    if (!p.LastFolder.isEmpty())
        ini.WriteString(kFolders, QStringLiteral("Last"), p.LastFolder);
}

// Only a failed load reports an error; a file that loads but lacks keys gives defaults for just
// those keys.
TPreferences LoadPreferences(const QString& fileName, QString* error)
{
    IniFile ini;
    if (!ini.Load(fileName)) {
        if (error)
            *error = ini.Error();
        return DefaultPreferences();
    }
    return ReadPreferences(ini);
}

// Loading first keeps the sections this function does not write (recent files, placements,
// holidays, event files).
bool SavePreferences(const TPreferences& prefs, const QString& fileName, QString* error)
{
    IniFile ini;
    LoadForUpdate(ini, fileName);
    WritePreferences(ini, prefs);
    return SaveIni(ini, fileName, error);
}

// Searching from the end makes the highest index win when a colour occurs twice; a colour not in
// the table gives 0.
int ColorTableIndex(const std::array<TColor, 16>& table, TColor color)
{
    for (int i = int(table.size()) - 1; i >= 0; --i)
        if (table[size_t(i)] == color)
            return i;
    return 0;
}

// --- recent files ---------------------------------------------------------------------------

bool SameFileName(const QString& a, const QString& b)
{
    // An empty name matches only another empty name, never a real file.
    if (a.isEmpty() || b.isEmpty())
        return a == b;
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    QString pa = fa.canonicalFilePath();
    QString pb = fb.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; then both names fall back
    // together to cleaned absolute paths, so "a/../b.txt" and "b.txt" match even before the file
    // is created.
    if (pa.isEmpty() || pb.isEmpty()) {
        pa = QDir::cleanPath(fa.absoluteFilePath());
        pb = QDir::cleanPath(fb.absoluteFilePath());
    }
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return pa.compare(pb, Qt::CaseInsensitive) == 0;
#else
    return pa == pb;
#endif
}

namespace {
// Removes every entry that names the same file, not only the first.
void removeSameFile(QStringList& files, const QString& fileName)
{
    files.removeIf([&](const QString& f) { return SameFileName(f, fileName); });
}
} // namespace

// Reads keys F0 to F(max-1); an empty key or a repeat of an earlier file is skipped, so the list
// may be shorter than max but never holds one file twice.
QStringList ReadRecentFiles(const IniFile& ini, int max)
{
    QStringList files;
    for (int i = 0; i < max; ++i) {
        const QString f = ini.ReadString(kMru, QStringLiteral("F%1").arg(i), QString());
        if (!f.isEmpty() && std::none_of(files.cbegin(), files.cend(),
                                         [&](const QString& g) { return SameFileName(f, g); }))
            files.append(f);
    }
    return files;
}

void WriteRecentFiles(IniFile& ini, const QStringList& files)
{
    // Erasing first keeps no stale entries beyond the new count. n advances only on a successful
    // write, so a failed write reuses its key: if the second file fails, the third is stored as
    // F1.
    ini.EraseSection(kMru);
    int n = 0;
    for (const QString& f : files)
        if (ini.WriteString(kMru, QStringLiteral("F%1").arg(n), f))
            ++n;
}

namespace {

const QString kEventFiles = QStringLiteral("Event Files");
// ReadDocumentEventFiles and the writer look only at keys D0 to D29.
constexpr int kMaxEventDocuments = 30;

// The stored lines of "[Event Files]", each split at "|": the document first.
QList<QStringList> readEventLines(const IniFile& ini)
{
    QList<QStringList> lines;
    for (int i = 0; i < kMaxEventDocuments; ++i) {
        const QString line = ini.ReadString(kEventFiles, QStringLiteral("D%1").arg(i), QString());
        // SkipEmptyParts turns "a||b|" into [a, b] and drops an empty or missing line, so every
        // kept line has a first part for parts.first().
        const QStringList parts = line.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            lines << parts;
    }
    return lines;
}

} // namespace

// Returns the parts after the document's own name; empty for an empty document, an unloadable file
// or a document not listed.
QStringList ReadDocumentEventFiles(const QString& iniFileName, const QString& document)
{
    IniFile ini;
    if (document.isEmpty() || !ini.Load(iniFileName))
        return {};
    for (const QStringList& parts : readEventLines(ini))
        if (SameFileName(parts.first(), document))
            return parts.mid(1);
    return {};
}

bool WriteDocumentEventFiles(const QString& iniFileName, const QString& document,
                             const QStringList& files, QString* error)
{
    // An empty document has nothing to store and counts as success.
    if (document.isEmpty())
        return true;
    IniFile ini;
    LoadForUpdate(ini, iniFileName);
    QList<QStringList> lines = readEventLines(ini);
    // The document's old line is dropped; a new one is put first, so the documents written last
    // survive when the count overflows.
    lines.removeIf([&](const QStringList& parts) { return SameFileName(parts.first(), document); });
    // A path holding "|" cannot be kept in a line: such files are not remembered.
    QStringList kept;
    // When the document's own name holds "|", no file is kept and its line is only removed.
    for (const QString& file : files)
        if (!file.contains(QLatin1Char('|')) && !document.contains(QLatin1Char('|')))
            kept << file;
    // An empty list of files removes the document's line altogether.
    if (!kept.isEmpty())
        lines.prepend(QStringList{document} + kept);
    ini.EraseSection(kEventFiles);
    int n = 0;
    // Only the first kMaxEventDocuments lines are written, so the oldest lines at the end drop
    // off.
    for (const QStringList& parts : lines) {
        if (n == kMaxEventDocuments)
            break;
        if (ini.WriteString(kEventFiles, QStringLiteral("D%1").arg(n),
                            parts.join(QLatin1Char('|'))))
            ++n;
    }
    return SaveIni(ini, iniFileName, error);
}

HolidayChoiceSetting ReadHolidayChoice(const QString& iniFileName)
{
    IniFile ini;
    HolidayChoiceSetting choice;
    // A missing or unloadable file gives the default-constructed choice.
    if (!ini.Load(iniFileName))
        return choice;
    const QString section = QStringLiteral("Holidays");
    choice.code = ini.ReadString(section, QStringLiteral("Set"), QString()).trimmed();
    choice.localNames = ini.ReadBool(section, QStringLiteral("LocalNames"), false);
    return choice;
}

bool WriteHolidayChoice(const QString& iniFileName, const HolidayChoiceSetting& choice,
                        QString* error)
{
    IniFile ini;
    LoadForUpdate(ini, iniFileName);
    const QString section = QStringLiteral("Holidays");
    ini.WriteString(section, QStringLiteral("Set"), choice.code);
    ini.WriteBool(section, QStringLiteral("LocalNames"), choice.localNames);
    return SaveIni(ini, iniFileName, error);
}

void TRecentFiles::Add(QString fileName)
{
    if (fileName.isEmpty())
        return;
    // Removing the same file first moves a reopened file to the top instead of listing it twice;
    // the list is then cut to m_max from the end.
    removeSameFile(m_files, fileName);
    m_files.prepend(fileName);
    while (m_files.size() > m_max)
        m_files.removeLast();
}

void TRecentFiles::Remove(QString fileName)
{
    removeSameFile(m_files, fileName);
}

void TRecentFiles::Load(const QString& iniFileName)
{
    IniFile ini;
    // An unloadable file gives an empty list rather than keeping the old one.
    m_files = ini.Load(iniFileName) ? ReadRecentFiles(ini, m_max) : QStringList();
}

bool TRecentFiles::Save(const QString& iniFileName, QString* error) const
{
    IniFile ini;
    // Read-modify-write, so the other sections of the file stay.
    LoadForUpdate(ini, iniFileName);
    WriteRecentFiles(ini, m_files);
    return SaveIni(ini, iniFileName, error);
}

// --- placements -----------------------------------------------------------------------------

QString PlacementSection(const QString& className, int pixelsPerInch)
{
    QString name = className + QStringLiteral("_Placement");
    // Densities up to 96 share the plain name; higher ones get their own section, e.g.
    // "Main_Placement144", so bounds kept on a dense screen are not restored on a normal one.
    if (pixelsPerInch > 96)
        name += QString::number(pixelsPerInch);
    return name;
}

TWindowPlacement ReadPlacement(const IniFile& ini, const QString& section, bool maximizedDefault)
{
    TWindowPlacement p;
    // Missing coordinates read as 0, which FitPlacement takes as no stored placement.
    p.Left = ini.ReadInteger(section, QStringLiteral("Left"), 0);
    p.Top = ini.ReadInteger(section, QStringLiteral("Top"), 0);
    p.Right = ini.ReadInteger(section, QStringLiteral("Right"), 0);
    p.Bottom = ini.ReadInteger(section, QStringLiteral("Bottom"), 0);
    p.Maximized = ini.ReadBool(section, QStringLiteral("Maximized"), maximizedDefault);
    return p;
}

void WritePlacement(IniFile& ini, const QString& section, const TWindowPlacement& p)
{
    ini.WriteInteger(section, QStringLiteral("Left"), p.Left);
    ini.WriteInteger(section, QStringLiteral("Top"), p.Top);
    ini.WriteInteger(section, QStringLiteral("Right"), p.Right);
    ini.WriteInteger(section, QStringLiteral("Bottom"), p.Bottom);
    ini.WriteBool(section, QStringLiteral("Maximized"), p.Maximized);
}

QRect FitPlacement(const TWindowPlacement& p, const QRect& screen)
{
    // 64-bit arithmetic: the numbers come from a file and may be anything.
    qint64 left = p.Left, top = p.Top, right = p.Right, bottom = p.Bottom;
    // Nothing stored (Bottom 0) or an empty or inverted rectangle gives a null QRect, and the
    // caller centres the window instead.
    if (bottom == 0 || right <= left || bottom <= top)
        return {};
    const qint64 screenRight = qint64(screen.left()) + screen.width();
    const qint64 screenBottom = qint64(screen.top()) + screen.height();
    // E.g. screen 0..1920 wide, stored left 1800 and right 2300: the window shifts by 500 to
    // 1300..1920 with its width kept. A window wider than the screen then passes the left-edge
    // check, which caps it at the screen's width.
    if (screenRight < right) {
        left -= right - screenRight;
        right = screenRight;
    }
    if (screenBottom < bottom) {
        top -= bottom - screenBottom;
        bottom = screenBottom;
    }
    if (left < screen.left()) {
        right = std::min(right + (screen.left() - left), screenRight);
        left = screen.left();
    }
    if (top < screen.top()) {
        bottom = std::min(bottom + (screen.top() - top), screenBottom);
        top = screen.top();
    }
    // After fitting, left and right lie within the screen's span and top and bottom within its
    // height, so the casts to int hold.
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

int ScreenPixelsPerInch(const QWidget* window)
{
    const QScreen* screen =
        window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    // Physical density: logical dots per inch times the device pixel ratio, rounded; 96 when there
    // is no screen.
    return int(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio()));
}

void RestorePlacement(QWidget* window, const QString& className, const QString& fileName)
{
    IniFile ini;
    if (!ini.Load(fileName))
        ini.Clear();
    const QString section = PlacementSection(className, ScreenPixelsPerInch(window));
    // With no stored Maximized key the window keeps its present state.
    const TWindowPlacement p = ReadPlacement(ini, section, window->isMaximized());
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QRect bounds = FitPlacement(p, screenRect);
    if (bounds.isValid())
        window->setGeometry(bounds);
    else
        CenterForm(window);
    // The stored bounds are the inner geometry, so the frame with its title bar is pulled onto the
    // screen as well.
    KeepFrameOnScreen(window);
    // Maximising after setting the geometry keeps the stored bounds as the ones to return to.
    if (p.Maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    // Writes the fitted bounds back at once, so the file holds what is shown.
    SavePlacement(window, className, fileName);
}

void KeepFrameOnScreen(QWidget* window)
{
    if (window->isMaximized() || window->isFullScreen())
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // The frame is fitted and the margins then removed, because setGeometry sets the inner
    // rectangle.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    const QRect fitted = FitPlacement({frame.left(), frame.top(), frame.left() + frame.width(),
                                       frame.top() + frame.height(), false},
                                      screen->availableGeometry());
    // The window moves only when fitting changed the frame.
    if (fitted.isValid() && fitted != frame)
        window->setGeometry(fitted.marginsRemoved(margins));
}

bool SavePlacement(const QWidget* window, const QString& className, const QString& fileName,
                   QString* error)
{
    // The normal bounds, which the window keeps also while maximised or minimised.
    QRect r = window->normalGeometry();
    if (!r.isValid())
        r = window->geometry();
    TWindowPlacement p;
    p.Left = r.left();
    p.Top = r.top();
    // Right and Bottom are stored as left plus width and top plus height, the form FitPlacement
    // turns back into a width and height.
    p.Right = r.left() + r.width();
    p.Bottom = r.top() + r.height();
    p.Maximized = window->isMaximized();

    IniFile ini;
    LoadForUpdate(ini, fileName);
    WritePlacement(ini, PlacementSection(className, ScreenPixelsPerInch(window)), p);
    return SaveIni(ini, fileName, error);
}

} // namespace orv
