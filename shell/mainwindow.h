#pragma once
// The main window: the calendar page in a scroll box, the menu, the tool bar, the rich text
// formatting bar and the one in-place editor laid over the day cell being edited.
#include "calendar/calpanel32.h"
#include "recurring/evaluate.h"
#include "recurring/ui/dialogservices.h"
#include "settings/preferences.h"
#include "shell/documentsession.h"
#include "widgets/messages.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <array>
#include <functional>
#include <map>
#include <optional>

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QWheelEvent;

namespace orv {

class RichEdit;
class SurfaceWidget;
class TFloatingPalette;
struct IconDrop;
class TColorButton;
class TWPRtfStorage;
class TWelcomePanel;
class TCalendarProperties;
class TEditRecurringDates;
class TPrintCommand;
class TSelectRecurringDates;
class TImportEvents;
class THolidayFillDialog;

class TCalendarMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TCalendarMain(QWidget* parent = nullptr);
    ~TCalendarMain() override;

    TCalendarPanel32& CalendarPanel() { return *m_page; }
    RichEdit& CellEditor() { return *m_editor; }
    SurfaceWidget& PageView() { return *m_view; }
    TPrintCommand& PrintCommand() { return *m_printCommand; }
    // The document shown: its file, modified state, recent files, saving, opening, autosave.
    DocumentSession& Session() { return *m_session; }

    // --- operations other parts of the shell use ----------------------------------------
    void SetButtons();
    void SetCaption();
    // Commits the open cell editor into its cell.
    void DoSaveRichtext();
    void ZoomIn();
    void ZoomOut();
    // Shows or hides the page (hidden until a calendar is open).
    void ShowPage(bool visible);

    bool CellEditing = false;
    int CurrentCell = 0;
    bool EditorArmed = false;
    bool PrinterAvailable = false;
    bool HintsOn = true;
    int MainZoomPercent = 60;
    int PreviewZoomPercent = 50;
    bool IconToolWanted = false;
    QString IconFilePath;
    bool ZoomBusy = false;

    // --- the icon tool (mainwindow_icons.cpp) --------------------------------------------------
    TFloatingPalette& IconTool() { return *m_iconTool; }
    // Hides the icon tool while the page has no day cells; shows it when it is wanted again.
    void CheckFloaterStatus();
    // The "Show Icon Tool" / "Hide Icon Tool" button.
    void ShowHideIconToolClick();
    // A dropped icon: on the page it opens the day cell under `at` (page pixels) and goes in at
    // the insertion point; in the open cell editor it goes in where it is dropped (`at` in the
    // editor's text area). False, and nothing changed, where an icon is refused.
    bool DropIconOnPage(const IconDrop& icon, const QPoint& at);
    bool DropIconInEditor(const IconDrop& icon, const QPoint& at);

    // The start-up steps of the first activation (run once, from the first show).
    void RunStartup();
    // A file given on the command line or handed over by a second start. Documents open
    // once the document commands exist; until then the request is ignored.
    void OpenFromCommandLine(const QString& fileName);

    // --- document commands (mainwindow_docs.cpp) ---------------------------------------------
    // Before the document is replaced or the program ends: "Save changes?" when there are
    // changes. False when the user cancelled, or chose to save and the document was not saved:
    // the command that asked is then abandoned.
    bool CheckSaveNeeded();
    // Opens the file (the session's open), shows the page and says which objects could not be
    // read; a file that cannot be read is reported and the current document stays. The path is
    // taken by value: callers pass the file name and the recent files list, which change.
    void OpenCalendarFile(QString path);
    void MRUItemClick(const QString& path);
    void NewCalendar();
    void OpenCommand();
    void SaveCommand();
    // True when the document was written.
    bool SaveAsCommand();
    void SaveAsBitmapCommand();
    void CancelChangesCommand();
    void PropertiesCommand();
    // "&Default Editor Font": the stored font in a font dialog, stored again when confirmed,
    // then given to the cell editor.
    void DefaultEditorFontCommand();
    void SetDefaultFontNow();
    std::function<bool(TFont& font)> AskDefaultFont;
    bool NewCalendarMode = false;
    bool PropertiesAccepted = false;

    // Dialogs and messages of the commands; tests answer them without opening windows.
    std::function<void(const QString& text)> AskInfo;
    // A failure: shown with the warning icon.
    std::function<void(const QString& text)> AskWarning;
    std::function<bool(const QString& text, const QString& caption)> AskQuestion;
    std::function<TAnswer(const QString& text, const QString& caption)> AskYesNoCancel;
    std::function<QString()> AskOpenFileName;
    std::function<QString(const QString& proposed)> AskSaveFileName;
    // Opens an address in the desktop's browser; false when none could be started.
    std::function<bool(const QUrl& url)> OpenUrl;
    std::function<QString(const QString& proposed)> AskBitmapFileName;
    std::function<bool(TCalendarProperties& dialog)> RunPropertiesDialog;

    // --- autosave and recovery (mainwindow_recovery.cpp) ---------------------------------------
    // The session keeps a copy of the modified document in the recovery folder; Exit removes it.
    // The start-up offer of the copies a program that ended without removing them left: newest
    // first, each "Recover", "Discard" or "Later"; unreadable ones are set aside and reported.
    void OfferRecovery();
    enum class RecoveryChoice { Recover, Discard, Later };
    std::function<RecoveryChoice(const RecoveryEntry& entry)> AskRecovery;

    // --- recurring dates (mainwindow_recurring.cpp) ------------------------------------------
    // "Fill Calendar with Recurring Dates": the store's entries for the page's month, as
    // ticked by the user, appended to their day cells.
    void FillCalendarCommand();
    // Appends the lines to their day cells, in order, as one step of the history.
    void FillCells(const QList<DayText>& placements,
                   const QString& stepName = QStringLiteral("Recurring Dates"));
    // "Edit Recurring Dates".
    void EditRecurringDatesCommand();
    // Appends a line of text as a new paragraph to the cell showing the day of the page's month.
    void PuttextOnDay(int day, const QString& text);
    // An old-format store found at start-up becomes the store.
    void ConvertOldRecurringDates();
    QString RecurringStorePath() const;
    std::function<bool(TSelectRecurringDates& dialog)> RunSelectRecurringDates;
    std::function<bool(TEditRecurringDates& dialog)> RunEditRecurringDates;

    // --- events of iCalendar files (mainwindow_events.cpp) -------------------------------------
    // "Import Events...": the chosen .ics files' events of the page's month, as ticked by the
    // user, appended to their day cells ("HH:MM Summary" or "Summary") as one step.
    void ImportEventsCommand();
    // "Export Month as iCalendar...": the month's non-empty day cells as all-day events.
    void ExportICalendarCommand();
    std::function<QStringList()> AskEventFileNames;
    std::function<QString(const QString& proposed)> AskICalendarFileName;
    std::function<bool(TImportEvents& dialog)> RunImportEvents;

    // --- public holidays (mainwindow_recurring.cpp)
    // ------------------------------------------------ "Fill Calendar with Holidays...": a
    // country's or region's public holidays of the page's month, as ticked by the user, appended to
    // their day cells as one step. The set chosen is remembered for the next time (and for Print
    // Months).
    void FillHolidaysCommand();
    std::function<bool(THolidayFillDialog& dialog)> RunFillHolidays;

    // Shows or hides the icon tool window. Empty until the icon tool exists; the dialogs that
    // do not concern icons hide it through here while they are open.
    std::function<void(bool shown)> SetIconToolShown;

    // --- the commands of the menus and the tool bar, held as the window made them -------------
    enum class Command {
        New,
        Open,
        Save,
        SaveAs,
        SaveAsBitmap,
        Properties,
        UserTitle,
        CancelChanges,
        ClearAllCells,
        DefaultEditorFont,
        FillRecurring,
        FillHolidays,
        EditRecurring,
        ImportEvents,
        ExportICalendar,
        Print,
        PrintSetup,
        Exit,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        Delete,
        SelectAll,
        Website,
        HelpContents,
        About,
        ShowHints,
        Count
    };
    enum class Button { ZoomIn, ZoomOut, Properties, Print, IconTool, Save, Cancel, Count };
    QAction* Action(Command command) const { return m_actions[size_t(command)]; }
    QToolButton* ToolButton(Button button) const { return m_buttons[size_t(button)]; }
    QMenu* FileMenu() const { return m_fileMenu; }

    // "&Undo" and "&Redo" of the Edit menu: the open cell editor's note is stored first (typing
    // in it is a step of its own), then the history goes one step back or forward.
    void UndoCommand();
    void RedoCommand();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // A calendar file dragged from a file manager opens (mainwindow_desktop.cpp).
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildFormatBar();
    void buildCentralArea();
    // The welcome panel in place of the hidden page (mainwindow_desktop.cpp).
    void buildWelcome();
    void showWelcome(bool shown);
    void hookPage();
    void installIconTool();
    void updateIconToolButton();
    void insertIcon(const IconDrop& icon);
    // The editor's text into the cell it shows, the editor staying open.
    void storeEditorText();
    void writeEditorToCell();
    void onCellClicked(const QRect& rTotal, const QRect& rFree, int iCell, int iDay,
                       const TWPRtfStorage& storage);
    void onEditorChanged();
    void onEditorFocused();
    void updateFormatBar();
    void setTool(TLPanelState state);
    // The Edit menu's items: enabled and named after the step they would take back or redo.
    void updateEditMenu();
    // Cut, Copy, Paste, Delete and Select All of the Edit menu: on the text of the open cell
    // editor while it has the focus, else on the page's selected objects.
    void editCommand(Command command);
    bool zoomByWheel(QObject* watched, QWheelEvent* e);
    bool editorHasFocus() const;
    void installDocumentServices();
    QString askFileName(const QString& title, const QString& filter, const QString& saveSuffix,
                        const QString& proposed);
    // The same, for one file to save (`saveSuffix` set) or one or more files to open.
    QStringList askFileNames(const QString& title, const QString& filter, const QString& saveSuffix,
                             const QString& proposed, bool several);
    // The session's notices: the menus, buttons and caption follow the document.
    void hookSession();
    void rebuildRecentMenu();
    // Saves under the document's name, or asks for one; false when it was not saved.
    bool saveDocument();
    // After the document was read, or failed to be (opened, reverted, recovered): the page
    // shown, the buttons and caption, and when `read`, the objects that could not be read said
    // (`source`: what it was read from, as the user is told).
    void documentRead(bool read, const QString& source);
    // The settings file written with its failure said: the previous file stays as it was, and
    // the same failure is said once, not at every later save.
    void savePreferences(const TPreferences& prefs);
    void reportSettingsSave(bool saved, const QString& error);
    QString proposedName(const QString& extension) const;
    void installRecurringServices();
    // The autosave's notices from the cell editor, and the recovery question
    // (mainwindow_recovery.cpp).
    void installAutosave();
    // Whether the open cell editor holds typing its cell lacks; told to the session.
    void setCellTyped(bool typed);
    void reportEditorNote();
    QString recoveryQuestion(const RecoveryEntry& entry) const;
    // The print command, printer setup and preview (printcommand.cpp).
    void makePrintCommand();
    RecurringDialogServices recurringDialogServices();

    TCalendarPanel32* m_page = nullptr;
    std::unique_ptr<DocumentSession> m_session;

public:
    // The document's file name, as the session has it.
    const QString& FileName() const { return m_session->fileName(); }

private:
    SurfaceWidget* m_view = nullptr;
    RichEdit* m_editor = nullptr;
    QScrollArea* m_scroll = nullptr;
    QStackedWidget* m_central = nullptr;
    TWelcomePanel* m_welcome = nullptr;
    QWidget* m_canvas = nullptr;
    QToolBar* m_formatBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    QFontComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    TColorButton* m_fontColor = nullptr;
    QActionGroup* m_tools = nullptr;
    std::array<QAction*, size_t(Command::Count)> m_actions{};
    std::array<QToolButton*, size_t(Button::Count)> m_buttons{};
    // The tool bar's drawing tools by the surface state they set.
    std::map<TLPanelState, QAction*> m_toolActions;
    QMenu* m_fileMenu = nullptr;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    // The cell the editor is open on (0: none), and whether the user changed its note.
    int m_editedCell = 0;
    bool m_cellTyped = false;
    int m_wheelZoom = 0;      // wheel turn not yet used for a zoom step
    bool m_freshCell = false; // the open cell has not had the editor's focus yet
    bool m_startupPending = true;
    bool m_shownOnce = false;
    TFloatingPalette* m_iconTool = nullptr;
    bool m_checkingFloater = false;
    // Set while the window closes: the icon tool, hidden on the way, stays hidden.
    bool m_closing = false;
    // Where the last press on the page was, in the view, until a cell it opened took it.
    std::optional<QPointF> m_cellPress;
    QList<QAction*> m_recentActions;
    TPrintCommand* m_printCommand = nullptr;
    QString m_settingsError;
};

} // namespace orv
