/*
 * Builds the floating icon window: a menu bar over a fixed-size icon list, with a File menu of the
 * built-in libraries, the bonus sets found in a folder, and an open dialog for any other file.
 * Each menu choice loads a file into the list, and ShowIconLibrary then falls back to Misc1 when
 * the list has no icons and marks the menu item whose caption matches the shown file. An
 * application-wide event filter counts foreign modal windows as they show, hide or are destroyed,
 * hiding the tool through Suspend and firing ResumedEvent when the count drops back to zero. The
 * place is restored before the first showing and saved on destruction, and a function-static
 * QPointer lets IconToolHiddenScope reach the live instance.
 */
#include "iconlib/ui/icontool.h"

#include "core/inifile.h"
#include "iconlib/ui/icontool_list.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "widgets/helpwindow.h"
#include "widgets/messages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace orv {

namespace {

// restorePlacement combines this name with the screen's pixels per inch to find its section, and
// SavePlacement stores the place under the same name.
const QString kPlacementClass = QStringLiteral("TFloatingPalette");
// The fallback library, loaded whenever the list ends up without icons, whether after a request or
// after a file picked in the dialog.
const QString kMisc1 = QStringLiteral("Misc1.icl");

// Set by the constructor. Being a QPointer, it reads as null once the tool is destroyed, so
// IconToolHiddenScope finds no tool instead of a dangling one.
QPointer<TFloatingPalette>& Instance()
{
    static QPointer<TFloatingPalette> tool;
    return tool;
}

struct LibraryItem
{
    const char* caption;
    const char* file;
};
// The order gives the index in m_items that the header's item accessors use. Each caption,
// upper-cased, must equal MenuName of its file for the item to be marked: "events.icl" gives
// "EVENTS" as it stands, and "activity.icl" is mapped to "ACTIVITIES".
const LibraryItem kLibraries[] = {
    {"Activities", "activity.icl"},    {"Events", "events.icl"},
    {"Holidays", "holiday.icl"},       {"Miscellaneous #1", "misc1.icl"},
    {"Miscellaneous #2", "misc2.icl"},
};

// The name a library is recognised by in the menu: its file name without folder and
// extension, upper-cased, with the shortened names of the libraries spelt as their captions.
QString MenuName(const QString& path)
{
    // For example, "/data/Holiday.ICL" gives "Holiday", then "HOLIDAY", then "HOLIDAYS".
    QString n = QFileInfo(path).completeBaseName().toUpper();
    if (n == QLatin1String("ACTIVITY"))
        n = QStringLiteral("ACTIVITIES");
    else if (n == QLatin1String("HOLIDAY"))
        n = QStringLiteral("HOLIDAYS");
    else if (n == QLatin1String("MISC1"))
        n = QStringLiteral("MISCELLANEOUS #1");
    else if (n == QLatin1String("MISC2"))
        n = QStringLiteral("MISCELLANEOUS #2");
    return n;
}

// An empty name never counts as the same file. Otherwise absolute paths are compared, so a
// relative and an absolute spelling of one file match.
bool SameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// True when `w` is the tool or one of its own dialogs.
bool BelongsTo(const QWidget* w, const QWidget* tool)
{
    // Walks from `w` itself up its parents, so a modal dialog parented to the tool counts as its
    // own and does not suspend it.
    for (; w; w = w->parentWidget())
        if (w == tool)
            return true;
    return false;
}

} // namespace

TFloatingPalette::TFloatingPalette(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FloatingPalette"));
    setWindowTitle(QStringLiteral("Icons"));
    setProperty(kHelpContextProperty, int(hcIconTool)); // F1 in the window
    // Showing the tool again after a dialog must not take the focus from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);

    // The menu bar is set through setMenuBar so that it sits above the client area, with no
    // margins or spacing around either.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    // Keeps the menu inside the tool window, instead of moving it into a platform-wide menu bar.
    m_menuBar->setNativeMenuBar(false);
    layout->setMenuBar(m_menuBar);
    auto* client = new QWidget(this);
    // A fixed square, so the window's size comes from it and the menu alone. With the 4-pixel
    // margins, the list gets 132 pixels each way.
    client->setFixedSize(kClientSide, kClientSide);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(4, 4, 4, 4);
    m_list = new TIconListBox(client);
    clientLayout->addWidget(m_list);
    layout->addWidget(client);

    // Default dialogs, which can be replaced after construction. An empty file name stands for a
    // cancelled dialog, or for one that returned no file.
    AskInfo = [this](const QString& text) { ShowInfo(text, this); };
    AskFileName = [this](const QString& folder, const QString& filter, const QString& selected) {
        QFileDialog dialog(this, QStringLiteral("Open"), folder, filter);
        dialog.setObjectName(QStringLiteral("OpenIconCollectionDialog"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("icl"));
        dialog.selectNameFilter(selected);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };

    // buildMenu must run first because addBonusSets attaches to m_bonus. The size is fixed only
    // after the content exists, so that sizeHint covers the menu and the client area.
    buildMenu();
    m_list->SetFileName(LibraryPath(QStringLiteral("activity.icl")));
    addBonusSets();
    setFixedSize(sizeHint());
    // Sees every widget's Show and Hide in the application, so that foreign modal windows can be
    // counted. The destructor removes the filter.
    qApp->installEventFilter(this);
    // The instance is published last, once it is fully built.
    Instance() = this;
}

TFloatingPalette::~TFloatingPalette()
{
    qApp->removeEventFilter(this);
    // The place is written only if restorePlacement ran, so a tool that was never shown leaves the
    // preferences untouched.
    if (m_placed)
        SavePlacement(this, kPlacementClass, PrefsFileName());
}

QString TFloatingPalette::FileName() const
{
    return m_list->FileName();
}

QString TFloatingPalette::LibraryPath(const QString& fileName)
{
    const QString found = FindReadFile(fileName);
    // When the file is not found, the program-folder name is returned even if no file exists
    // there. Loading it then yields no icons, and the callers' fallbacks apply.
    return found.isEmpty() ? ProgramDir() + fileName : found;
}

QString TFloatingPalette::BonusFolder()
{
    const QString found = FindReadFile(QStringLiteral("BonusIcons"));
    return found.isEmpty() ? ProgramDir() + QStringLiteral("BonusIcons") : found;
}

QString TFloatingPalette::OtherFilter()
{
    // Descriptions and patterns alternate; the patterns match in either case of letters.
    const QStringList parts =
        QStringLiteral("All Files|*.ICL;*.DLL;*.EXE;*.ICO;*.NIL|ICL Files|*.ICL|DLL Files|*.DLL|"
                       "EXE Files|*.EXE|ICO Files|*.ICO|NIL Files|*.NIL|ICL and ICO Files|"
                       "*.ICL;*.ICO")
            .split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs, so "ICL Files|*.ICL" becomes "ICL Files (*.ICL *.icl)". A trailing
    // description without a pattern would be dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';')))
            patterns << p << p.toLower();
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString TFloatingPalette::OtherSelectedFilter()
{
    // Entry 6, counted from 0 after "All Files", is "ICL and ICO Files (...)". value() gives an
    // empty string if there are fewer entries.
    return OtherFilter().split(QStringLiteral(";;")).value(6);
}

void TFloatingPalette::buildMenu()
{
    m_file = m_menuBar->addMenu(QStringLiteral("File"));
    for (const LibraryItem& l : kLibraries) {
        QAction* a = m_file->addAction(QString::fromLatin1(l.caption));
        a->setCheckable(true);
        const QString file = QString::fromLatin1(l.file);
        // Each library item is checkable so that the shown library carries the mark. The path is
        // resolved through LibraryPath at each click, not once when the menu is built.
        connect(a, &QAction::triggered, this, [this, file] { showLibraryItem(LibraryPath(file)); });
        m_items.append(a);
    }
    // Not checkable: it either opens the submenu of sets or shows a message.
    m_bonus = m_file->addAction(QStringLiteral("Bonus Icon Sets"));
    m_other = m_file->addAction(QStringLiteral("Other..."));
    m_other->setCheckable(true);
    connect(m_other, &QAction::triggered, this, [this] { chooseOther(); });
}

void TFloatingPalette::addBonusSets()
{
    const QDir folder(BonusFolder());
    // Sets are sorted by name, ignoring case, and hidden or system files are included.
    const QFileInfoList sets = folder.exists()
                                   ? folder.entryInfoList({QStringLiteral("*.icl")},
                                                          QDir::Files | QDir::Hidden | QDir::System,
                                                          QDir::Name | QDir::IgnoreCase)
                                   : QFileInfoList();
    if (sets.isEmpty()) {
        // No sets to choose from (the folder may be there but empty): say where they come from
        // rather than open an empty submenu.
        connect(m_bonus, &QAction::triggered, this, [this] {
            AskInfo(QStringLiteral("No bonus icon sets were found.\n\nBonus icon sets are "
                                   "available from the Orvanel web site."));
        });
        return;
    }
    m_bonusMenu = new QMenu(this);
    for (const QFileInfo& set : sets) {
        // The caption is the completeBaseName, the same part MenuName uses, so checkItemsFor can
        // match a set by its path, for example "Sports.v2.icl" as "SPORTS.V2".
        QAction* a = m_bonusMenu->addAction(set.completeBaseName());
        a->setCheckable(true);
        const QString path = set.absoluteFilePath();
        connect(a, &QAction::triggered, this, [this, path] { showLibraryItem(path); });
        m_bonusItems.append(a);
    }
    m_bonus->setMenu(m_bonusMenu);
}

void TFloatingPalette::showLibraryItem(const QString& fileName)
{
    // Loads the file, then ShowIconLibrary sees the same file already in the list. It only applies
    // the Misc1 fallback and sets the marks.
    m_list->SetFileName(fileName);
    ShowIconLibrary(m_list->FileName());
}

void TFloatingPalette::ShowIconLibrary(const QString& path)
{
    // Reloads only for an existing file that is not already listed. An unknown or missing path
    // keeps the current list.
    if (!path.isEmpty() && QFileInfo(path).isFile() && !SameFile(path, m_list->FileName()))
        m_list->SetFileName(path);
    // If Misc1 has no icons either, the list stays empty.
    if (m_list->NumberOfIcons() == 0)
        m_list->SetFileName(LibraryPath(kMisc1));
    // The marks name the library that is shown, also when it is not the one asked for.
    checkItemsFor(m_list->FileName());
}

void TFloatingPalette::checkItemsFor(const QString& path)
{
    const QString n = MenuName(path);
    bool any = false;
    // Marks are set across both lists, so a bonus set whose name equals a built-in caption is
    // marked together with that item.
    for (const QList<QAction*>* list : {&m_items, &m_bonusItems})
        for (QAction* a : *list) {
            const bool match = a->text().toUpper() == n;
            a->setChecked(match);
            any = any || match;
        }
    // "Other..." is marked only when no item matched and the shown name is an existing file.
    m_other->setChecked(!any && !path.isEmpty() && QFileInfo(path).isFile());
}

QString TFloatingPalette::askFileName()
{
    // The dialog opens in the folder that holds the Activities library.
    const QString folder = QFileInfo(LibraryPath(QStringLiteral("activity.icl"))).absolutePath();
    return AskFileName(folder, OtherFilter(), OtherSelectedFilter());
}

void TFloatingPalette::chooseOther()
{
    QString chosen = askFileName();
    if (chosen.isEmpty()) {
        checkItemsFor(m_list->FileName()); // the menu toggled the mark
        return;
    }
    m_list->SetFileName(chosen);
    // Asks again until a file with icons is chosen. A cancel after a file without icons leaves the
    // list empty, so the previous library is not restored: Misc1 is loaded below.
    while (m_list->NumberOfIcons() == 0) {
        AskInfo(QStringLiteral("No icons found in ") + QDir::toNativeSeparators(chosen));
        chosen = askFileName();
        if (chosen.isEmpty())
            break;
        m_list->SetFileName(chosen);
    }
    if (m_list->NumberOfIcons() == 0)
        m_list->SetFileName(LibraryPath(kMisc1));
    ShowIconLibrary(m_list->FileName());
}

void TFloatingPalette::restorePlacement()
{
    // Set first, so the later setVisible calls do not place the window again, and the destructor
    // knows it should save.
    m_placed = true;
    IniFile ini;
    // An unreadable preferences file is treated as empty, so ReadPlacement finds nothing stored.
    if (!ini.Load(PrefsFileName()))
        ini.Clear();
    const TWindowPlacement stored =
        ReadPlacement(ini, PlacementSection(kPlacementClass, ScreenPixelsPerInch(this)), false);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // If there is no screen at all, an 800 by 600 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // The window keeps its own size; only its place is stored. Nothing stored: beside the
    // right edge of the main window, near its top.
    QPoint at(stored.Left, stored.Top);
    // A zero bottom edge is taken as nothing stored. For example, a main frame whose right edge is
    // at 1000 puts a 160-pixel-wide tool at x = 1000 - 160 - 24 = 816.
    if (stored.Bottom == 0) {
        const QWidget* main = parentWidget();
        const QRect m = main ? main->frameGeometry() : area;
        at = QPoint(m.right() - width() - 24, m.top() + 120);
    }
    const QRect fitted =
        FitPlacement({at.x(), at.y(), at.x() + width(), at.y() + height(), false}, area);
    // The stored place is that of the client area, as SavePlacement writes it.
    if (fitted.isValid())
        setGeometry(QRect(fitted.topLeft(), size()));
    // Written at once, so the preferences hold a place from the first showing on.
    SavePlacement(this, kPlacementClass, PrefsFileName());
}

void TFloatingPalette::setVisible(bool visible)
{
    // Placed before its first showing, so that the window system takes the place as given.
    if (visible && !m_placed)
        restorePlacement();
    // The tool never takes the focus from the window the user works in, also on window
    // systems that activate every window they show.
    QWidget* active = QApplication::activeWindow();
    QWidget::setVisible(visible);
    if (visible && active && active != this)
        active->activateWindow();
}

void TFloatingPalette::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Fired on both showing and hiding, and only when an owner has set it.
    if (VisibilityChangedEvent)
        VisibilityChangedEvent();
}

void TFloatingPalette::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (VisibilityChangedEvent)
        VisibilityChangedEvent();
}

void TFloatingPalette::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Runs after the base handler has accepted the close.
    if (ClosedEvent)
        ClosedEvent();
}

void TFloatingPalette::Suspend()
{
    // Only the first of nested suspensions hides the tool.
    if (m_suspended++ == 0)
        hide();
}

void TFloatingPalette::Resume()
{
    // Resume never shows the tool. It ignores calls beyond the count, and only the last one fires
    // ResumedEvent, so the owner decides whether to show the tool again.
    if (m_suspended > 0 && --m_suspended == 0 && ResumedEvent)
        ResumedEvent();
}

bool TFloatingPalette::eventFilter(QObject* watched, QEvent* e)
{
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Only top-level modal windows that are not the tool's own count, and each one only once:
        // a repeated Show of the same dialog is already in m_modals.
        if (e->type() == QEvent::Show && w->isWindow() && w->isModal() && !BelongsTo(w, this) &&
            !m_modals.contains(w)) {
            m_modals.insert(w);
            // A dialog destroyed without a Hide still ends its suspension. If Hide already removed
            // it, remove() returns false and no second Resume follows.
            connect(w, &QObject::destroyed, this, [this, w] {
                if (m_modals.remove(w))
                    Resume();
            });
            Suspend();
        } else if (e->type() == QEvent::Hide && m_modals.remove(w)) {
            Resume();
        }
    }
    // Events are passed on to the base filter rather than consumed here.
    return QWidget::eventFilter(watched, e);
}

IconToolHiddenScope::IconToolHiddenScope() : m_tool(Instance())
{
    if (m_tool)
        m_tool->Suspend();
}

IconToolHiddenScope::~IconToolHiddenScope()
{
    if (m_tool)
        m_tool->Resume();
}

} // namespace orv
