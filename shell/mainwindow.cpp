// The main window: construction, menus, tool bars, caption, enabling rules, zoom, keys and
// the start and close sequences. Cell editing is in mainwindow_cells.cpp.
#include "shell/mainwindow.h"

#include "calendar/pagechange.h"
#include "calendar/ui/usertitledialog.h"
#include "iconlib/ui/icontool.h"
#include "objects/flatcal/tgflatcalendar.h"
#include "objects/flatcal/ui/tflatcalendareditor.h"
#include "objects/image/tgimage.h"
#include "objects/image/ui/tgimagebrowser.h"
#include "objects/label/tgplabel.h"
#include "objects/label/ui/labeldialogs.h"
#include "objects/richtext/tgprichbaselabel.h"
#include "objects/richtext/ui/richtextdialogs.h"
#include "objects/supertext/tgsupertext.h"
#include "objects/supertext/ui/supertextdialogs.h"
#include "objects/supertext/ui/tsupertextproperties.h"
#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "shell/aboutdialog.h"
#include "shell/hints.h"
#include "shell/printcommand.h"
#include "shell/printerready.h"
#include "shell/toolicons.h"
#include "shell/zoom.h"
#include "surface/history.h"
#include "surface/registry.h"
#include "surface/tghandle.h"
#include "surface/ui/surfacewidget.h"
#include "widgets/colorbutton.h"
#include "widgets/fontdialog.h"
#include "widgets/helpwindow.h"
#include "widgets/messages.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <cmath>

namespace orv {

// Members initialise in declaration order, so *m_page handed to the session needs m_page declared
// before m_session. The body registers the object kinds before building any widget, hooks the page
// and the session, then loads the preferences; the page is marked saved here and again by
// RunStartup, which runs on the first show.
TCalendarMain::TCalendarMain(QWidget* parent)
    : QMainWindow(parent), m_page(new TCalendarPanel32(this)),
      m_session(std::make_unique<DocumentSession>(*m_page, PrefsFileName(), RecoveryFolderName()))
{
    // FormCreate
    BusyCursorScope busy;
    setObjectName(QStringLiteral("CalendarMain"));
    SetMainForm(this);
    // The object kinds built so far, and their dialogs.
    RegisterLabelClasses();
    InstallLabelDialogs();
    RegisterFlatCalendarClasses();
    InstallFlatCalendarDialogs();
    RegisterRichTextClasses();
    InstallRichTextDialogs();
    RegisterImageClasses();
    InstallImageDialogs();
    RegisterSuperTextClasses();
    InstallSuperTextDialogs();
    // The texture browser opens in the program's texture folder.
    TSuperTextProperties::TextureFolders = [] {
        return QStringList{FindReadFile(QStringLiteral("bmbrush")),
                           FindReadFile(QStringLiteral("Textures")), ProgramDir()};
    };
    m_page->setObjectName(QStringLiteral("CalendarPanel"));
    // The object clipboard lives with the program's other written files.
    m_page->SetFileFolder(
        QFileInfo(WritableFileName(QStringLiteral("Clipbrd.tmp"), WrittenFileKind::Data))
            .absolutePath());
    buildCentralArea();
    buildMenus();
    buildFormatBar();
    buildToolBar();
    hookPage();
    installDocumentServices();
    // DefaultEditorFontCommand asks for the font through this hook; it returns whether the user
    // accepted the dialog.
    AskDefaultFont = [this](TFont& font) {
        return AskFont(this, font, QStringLiteral("Default Editor Font"));
    };
    hookSession();
    installRecurringServices();
    installAutosave();
    installIconTool();
    makePrintCommand();

    // Start state: no zoom in progress, no cell editor armed, no cell open, and RunStartup still
    // owed to the first showEvent.
    ZoomBusy = false;
    EditorArmed = false;
    CurrentCell = 0;
    m_startupPending = true;
    ShowPage(false);

    const TPreferences prefs = LoadPreferences(PrefsFileName());
    MainZoomPercent = prefs.MainZoomPercent;
    PreviewZoomPercent = prefs.PreviewZoomPercent;
    HintsOn = prefs.HintsOn;
    IconToolWanted = prefs.IconToolWanted;
    IconFilePath = prefs.IconFilePath;
    // Whatever the construction steps did to the page counts as saved, so the start shows no "*".
    m_session->markSaved();

    // The stored zoom is a percentage; the page works with a factor.
    m_page->SetZoom(PercentToZoom(MainZoomPercent));
    m_page->SetCalendarLayout(LOFullCalendarLS);

    Action(Command::ShowHints)->setChecked(HintsOn);
    InstallHintDelay();
    ConvertOldRecurringDates();
    // An application-wide filter, so eventFilter sees Quit, tool tips, wheel and keys for every
    // object, dialogs included; the destructor removes it.
    qApp->installEventFilter(this);
    resize(900, 680);
    SetCaption();
    SetButtons();
}

TCalendarMain::~TCalendarMain()
{
    // Removed here so no event reaches eventFilter once the window is being destroyed.
    qApp->removeEventFilter(this);
}

void TCalendarMain::buildCentralArea()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox2"));
    m_scroll->setBackgroundRole(QPalette::Button);
    // The canvas holds the page view at (5, 5) and the hidden cell editor, which is placed over a
    // cell when one is opened.
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("Panel1"));
    m_canvas->setAutoFillBackground(false);
    m_view = new SurfaceWidget(m_page, m_canvas);
    m_view->move(5, 5);
    m_editor = new RichEdit(m_canvas);
    m_editor->setObjectName(QStringLiteral("WPRichText1"));
    m_editor->hide();
    m_editor->setFrameShape(QFrame::Box);
    m_editor->setLineWidth(1);
    m_editor->setTabChangesFocus(false);
    // The filter reports the editor's FocusIn to onEditorFocused.
    m_editor->installEventFilter(this);
    connect(m_editor, &QTextEdit::textChanged, this, [this] { onEditorChanged(); });
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, [this] { updateFormatBar(); });
    m_scroll->setWidget(m_canvas);
    // Not resizable: the scroll area scrolls the canvas at the size fitCanvas gives it instead of
    // stretching it to the viewport.
    m_scroll->setWidgetResizable(false);
    buildWelcome();
    // A 5-pixel margin on every side: a view of 800 x 600 gives a canvas of 810 x 610. It runs
    // again whenever the page reports a new size.
    auto fitCanvas = [this] { m_canvas->resize(m_view->width() + 10, m_view->height() + 10); };
    connect(m_page, &TGBasePanel::sizeChanged, this, fitCanvas);
    fitCanvas();
}

namespace {

// The keys of a standard command as the desktop gives them, or `fallback` where it gives none
// (a desktop without a binding for Save As, for one).
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QKeySequence& fallback)
{
    // keyBindings can return several sequences for one command; all of them become shortcuts of
    // the action.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty())
        keys << fallback;
    return keys;
}

} // namespace

void TCalendarMain::buildMenus()
{
    // Each action is stored by its Command, so Action(command) in SetButtons and updateEditMenu
    // finds it; every command those enable or disable must be added here.
    auto add = [this](QMenu* menu, Command command, const QString& caption, auto slot) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, slot);
        m_actions[size_t(command)] = a;
        return a;
    };
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* file = m_fileMenu;
    add(file, Command::New, QStringLiteral("&New "), [this] {
        NewCalendar();
    })->setShortcuts(standardKeys(QKeySequence::New, Qt::CTRL | Qt::Key_N));
    add(file, Command::Open, QStringLiteral("&Open"), [this] {
        OpenCommand();
    })->setShortcuts(standardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
    file->addSeparator();
    add(file, Command::Save, QStringLiteral("&Save "), [this] {
        SaveCommand();
    })->setShortcuts(standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    add(file, Command::SaveAs, QStringLiteral("Save &As..."), [this] {
        SaveAsCommand();
    })->setShortcuts(standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    add(file, Command::SaveAsBitmap, QStringLiteral("Save As &Bitmap "),
        [this] { SaveAsBitmapCommand(); });
    file->addSeparator();
    add(file, Command::Properties, QStringLiteral("&Properties"), [this] { PropertiesCommand(); });
    add(file, Command::UserTitle, QStringLiteral("User Defined Title"), [this] {
        // Open cell text is stored before the title dialog opens, so the page holds it first.
        DoSaveRichtext();
        EditUserTitle(*m_page, this);
    });
    add(file, Command::CancelChanges, QStringLiteral("&Cancel Changes"),
        [this] { CancelChangesCommand(); });
    add(file, Command::ClearAllCells, QStringLiteral("Clear &All Cell Contents"), [this] {
        // The open cell is committed first, so its typing is part of what the recorded change
        // covers and then clears.
        DoSaveRichtext();
        // The command counts as a change even when every cell was empty already.
        PageChange change(*m_page, QStringLiteral("Clear All Cell Contents"));
        change.allCells();
        change.recordAlways();
        m_page->ClearAllCells();
    });
    add(file, Command::DefaultEditorFont, QStringLiteral("&Default Editor Font"),
        [this] { DefaultEditorFontCommand(); });
    file->addSeparator();
    add(file, Command::FillRecurring, QStringLiteral("Fill Calendar with Recurring Dates"),
        [this] { FillCalendarCommand(); });
    add(file, Command::FillHolidays, QStringLiteral("Fill Calendar with &Holidays..."),
        [this] { FillHolidaysCommand(); });
    add(file, Command::EditRecurring, QStringLiteral("Edit Recurring Dates"),
        [this] { EditRecurringDatesCommand(); });
    add(file, Command::ImportEvents, QStringLiteral("Import &Events..."),
        [this] { ImportEventsCommand(); });
    add(file, Command::ExportICalendar, QStringLiteral("Export Month as i&Calendar..."),
        [this] { ExportICalendarCommand(); });
    file->addSeparator();
    // The print command exists once the menus do (wirePrintCommands); the items reach it then.
    add(file, Command::Print, QStringLiteral("P&rint Calendar"), [this] {
        m_printCommand->Print();
    })->setShortcuts(standardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P));
    add(file, Command::PrintSetup, QStringLiteral("Print Set&up"),
        [this] { m_printCommand->PrinterSetup(); });
    file->addSeparator();
    add(file, Command::Exit, QStringLiteral("E&xit"), [this] {
        close();
    })->setShortcuts(standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    add(edit, Command::Undo, QStringLiteral("&Undo"), [this] {
        UndoCommand();
    })->setShortcuts(standardKeys(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
    // Both keys users of other desktops know, whatever this desktop binds to Redo.
    add(edit, Command::Redo, QStringLiteral("&Redo"), [this] { RedoCommand(); })
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    // One table builds the five clipboard items with their standard keys and fallbacks; a
    // separator follows Delete, setting Select All apart.
    const struct
    {
        Command command;
        const char* caption;
        QKeySequence::StandardKey key;
        QKeySequence fallback;
    } editItems[] = {
        {Command::Cut, "Cu&t", QKeySequence::Cut, Qt::CTRL | Qt::Key_X},
        {Command::Copy, "&Copy", QKeySequence::Copy, Qt::CTRL | Qt::Key_C},
        {Command::Paste, "&Paste", QKeySequence::Paste, Qt::CTRL | Qt::Key_V},
        {Command::Delete, "&Delete", QKeySequence::Delete, QKeySequence(Qt::Key_Delete)},
        {Command::SelectAll, "Select &All", QKeySequence::SelectAll, Qt::CTRL | Qt::Key_A},
    };
    for (const auto& item : editItems) {
        const Command command = item.command;
        // The command is captured by value, so each item's handler keeps its own.
        add(edit, command, QString::fromLatin1(item.caption), [this, command] {
            editCommand(command);
        })->setShortcuts(standardKeys(item.key, item.fallback));
        if (command == Command::Delete)
            edit->addSeparator();
    }
    // The Edit menu's texts and enabling are worked out just before it opens rather than kept
    // current all the time.
    connect(edit, &QMenu::aboutToShow, this, [this] { updateEditMenu(); });

    QMenu* online = menuBar()->addMenu(QStringLiteral("&Online"));
    add(online, Command::Website, QStringLiteral("Visit Our Internet Website"), [this] {
        const QString address = QStringLiteral("https://orvanel.example.org/");
        // Without a browser nothing would happen at all: the user is told where to go.
        if (!OpenUrl(QUrl(address)))
            AskInfo(QStringLiteral("No web browser could be opened. The website is at\n") +
                    address);
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, Command::HelpContents, QStringLiteral("&Contents"), [] {
        ShowHelp(0);
    })->setShortcuts(standardKeys(QKeySequence::HelpContents, Qt::Key_F1));
    add(help, Command::About, QStringLiteral("&About"), [this] { ShowAboutBox(this); });
    QAction* hints = add(help, Command::ShowHints, QStringLiteral("&Show Hints"), [this] {
        // The preferences are read from the file and only HintsOn changed, so the other stored
        // settings are written back with their current values.
        HintsOn = Action(Command::ShowHints)->isChecked();
        TPreferences prefs = LoadPreferences(PrefsFileName());
        prefs.HintsOn = HintsOn;
        savePreferences(prefs);
    });
    hints->setCheckable(true);
    // Checked by default; the constructor sets it from the stored preference afterwards.
    hints->setChecked(true);
}

void TCalendarMain::UndoCommand()
{
    // The open cell is committed before Undo, so its typing becomes a step of the history before
    // undo runs.
    DoSaveRichtext();
    if (m_page->History().canUndo())
        m_page->History().undo();
    SetButtons();
}

void TCalendarMain::RedoCommand()
{
    DoSaveRichtext();
    if (m_page->History().canRedo())
        m_page->History().redo();
    SetButtons();
}

void TCalendarMain::editCommand(Command command)
{
    // With the cell editor focused the commands act on its text; otherwise on the page's selected
    // objects.
    if (editorHasFocus()) {
        switch (command) {
        case Command::Cut:
            m_editor->cut();
            break;
        case Command::Copy:
            m_editor->copy();
            break;
        case Command::Paste:
            m_editor->paste();
            break;
        case Command::Delete: {
            QTextCursor cursor = m_editor->textCursor();
            // Delete with no selection selects the next character first, so it removes the
            // character after the caret as the Delete key does; with nothing after the caret
            // nothing is removed.
            if (!cursor.hasSelection())
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            break;
        }
        // Only Select All reaches the default case.
        default:
            m_editor->selectAll();
            break;
        }
        return;
    }
    // The open cell is committed before the page's objects change, so its text is stored first.
    DoSaveRichtext();
    switch (command) {
    case Command::Cut:
        m_page->SelectionAction(oaCut);
        break;
    case Command::Copy:
        m_page->SelectionAction(oaCopy);
        break;
    case Command::Paste:
        m_page->SelectionAction(oaPaste);
        break;
    case Command::Delete:
        m_page->SelectionAction(oaDelete);
        break;
    default:
        m_page->SelectAll();
        break;
    }
    // The page is repainted and the enabling rules rerun after any selection action.
    m_page->Invalidate();
    SetButtons();
}

void TCalendarMain::updateEditMenu()
{
    const DocumentHistory& history = m_page->History();
    // Typing in the open cell editor is the step Undo takes back first (the note is stored as
    // it starts), and it leaves nothing to redo.
    const bool typing = CellEditing && m_cellTyped;
    const QString undoText = typing ? QStringLiteral("Cell Text") : history.undoText();
    const bool canUndo = typing || history.canUndo();
    const bool canRedo = !typing && history.canRedo();
    QAction* undo = Action(Command::Undo);
    QAction* redo = Action(Command::Redo);
    undo->setText(canUndo ? QStringLiteral("&Undo ") + undoText : QStringLiteral("&Undo"));
    undo->setEnabled(canUndo);
    redo->setText(canRedo ? QStringLiteral("&Redo ") + history.redoText()
                          : QStringLiteral("&Redo"));
    redo->setEnabled(canRedo);

    const bool text = editorHasFocus();
    const bool page = m_page->Visible();
    // SelectionHandle can be null; the count is read only when it is not.
    const bool selected =
        page && m_page->SelectionHandle() && m_page->SelectionHandle()->Count() > 0;
    const QString clip = m_page->ClipboardFileName();
    Action(Command::Cut)->setEnabled(text || selected);
    Action(Command::Copy)->setEnabled(text || selected);
    Action(Command::Delete)->setEnabled(text || selected);
    // The page's clipboard is a file; Paste onto the page needs it named and present on disk.
    Action(Command::Paste)
        ->setEnabled(text || (page && !clip.isEmpty() && QFileInfo::exists(clip)));
    // Select All on the page needs at least one object on it.
    Action(Command::SelectAll)->setEnabled(text || (page && !m_page->Objects().isEmpty()));
}

void TCalendarMain::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Tools"));
    m_toolBar->setObjectName(QStringLiteral("Panel3"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(22, 22));
    // Buttons are stored by their Button id so ToolButton(id) finds them; '\r' in a hint becomes
    // '\n' so the tool tip shows two lines.
    auto button = [this](Button id, const QString& name, ToolIcon icon, const QString& hint,
                         auto slot) {
        auto* b = new QToolButton(m_toolBar);
        m_buttons[size_t(id)] = b;
        b->setObjectName(name);
        b->setIcon(MakeToolIcon(icon));
        b->setToolTip(QString(hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        m_toolBar->addWidget(b);
        return b;
    };
    button(Button::ZoomIn, QStringLiteral("ZoomPlusButton"), ToolIcon::ZoomIn,
           QStringLiteral("Zoom In"), [this] { ZoomIn(); });
    button(Button::ZoomOut, QStringLiteral("ZoomMinusButton"), ToolIcon::ZoomOut,
           QStringLiteral("Zoom Out"), [this] { ZoomOut(); });
    button(Button::Properties, QStringLiteral("PropertiesButton"), ToolIcon::Properties,
           QStringLiteral("Set/change Properties for the calendar"),
           [this] { PropertiesCommand(); });
    button(Button::Print, QStringLiteral("Printbutton"), ToolIcon::Print,
           QStringLiteral("Print the calendar"), [this] { m_printCommand->Print(); });
    button(Button::IconTool, QStringLiteral("ShowHideIconTool"), ToolIcon::IconTool,
           QStringLiteral("Show Icon Tool"), [this] { ShowHideIconToolClick(); })
        ->setText(QStringLiteral("Show Icon Tool"));
    m_toolBar->addSeparator();

    // Exclusive, so only one drawing tool is checked at a time; the pointer starts checked.
    m_tools = new QActionGroup(this);
    m_tools->setExclusive(true);
    struct Tool
    {
        const char* name;
        ToolIcon icon;
        const char* hint;
        TLPanelState state;
    };
    const Tool tools[] = {
        {"Pointerbutton", ToolIcon::Pointer, "Selection tool", psPointing},
        {"DrawLabelButton", ToolIcon::Text, "Text tool", psLabel},
        {"DrawImageButton", ToolIcon::Image, "Clip Art Tool", psImage},
        {"DrawRichText", ToolIcon::RichText, "Rich Text tool \rMixed fonts, colors and styles",
         psRichLabel},
        {"DrawSuperText", ToolIcon::SuperText,
         "SuperText tool \rSpecial Effects Text - fill with gradients or bitmaps", psSuperText},
        {"PSpeedButton1", ToolIcon::FloatingCalendar,
         "Floating Calendar tool \rMini Calendar that you can place anywhere", psFlatCalendar},
    };
    for (const Tool& t : tools) {
        auto* a = new QAction(MakeToolIcon(t.icon), QString(), m_tools);
        a->setCheckable(true);
        a->setToolTip(QString::fromLatin1(t.hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        a->setObjectName(QString::fromLatin1(t.name) + QStringLiteral("Action"));
        // The panel state kept as data is what SetButtons reads to decide whether the tool's
        // object kind is registered.
        a->setData(int(t.state));
        const TLPanelState state = t.state;
        // The map lets setTool check the matching button when the tool changes from code, as after
        // an object is dropped.
        m_toolActions[state] = a;
        connect(a, &QAction::triggered, this, [this, state] { setTool(state); });
        auto* b = new QToolButton(m_toolBar);
        b->setObjectName(QString::fromLatin1(t.name));
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        m_toolBar->addWidget(b);
        if (t.state == psPointing)
            a->setChecked(true);
    }
    m_toolBar->addSeparator();

    auto textButton = [this](Button id, const QString& name, const QString& caption,
                             const QColor& color, const QString& hint, auto slot) {
        auto* b = new QToolButton(m_toolBar);
        m_buttons[size_t(id)] = b;
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(hint);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, color);
        b->setPalette(pal);
        b->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
        connect(b, &QToolButton::clicked, this, slot);
        m_toolBar->addWidget(b);
        return b;
    };
    textButton(Button::Save, QStringLiteral("Savebutton"), QStringLiteral("&Save"),
               QColor(0, 128, 0), QStringLiteral("Save changes to the calendar"), [this] {
                   // Save when its menu item is enabled, Save As otherwise.
                   if (Action(Command::Save)->isEnabled())
                       SaveCommand();
                   else
                       SaveAsCommand();
               });
    // The Save and Cancel buttons are shown or hidden by SetButtons according to the modified
    // state and the file.
    textButton(Button::Cancel, QStringLiteral("CancelButton"), QStringLiteral("&Cancel"),
               QColor(200, 0, 0), QStringLiteral("Cancel all changes"),
               [this] { CancelChangesCommand(); });
}

void TCalendarMain::buildFormatBar()
{
    m_formatBar = addToolBar(QStringLiteral("Formatting"));
    m_formatBar->setObjectName(QStringLiteral("WPToolBar1"));
    m_formatBar->setMovable(false);
    m_formatBar->setFixedHeight(30);
    // The font name and size boxes take focus so a name or a size can be typed; the rest of the
    // bar does not.
    m_fontName = new QFontComboBox(m_formatBar);
    m_fontName->setObjectName(QStringLiteral("FontName"));
    m_fontName->setMaximumWidth(200);
    // A typed name chooses an installed font; it never becomes an entry of its own.
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_formatBar->addWidget(m_fontName);
    m_fontSize = new QComboBox(m_formatBar);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_fontSize->addItem(QString::number(s));
    m_formatBar->addWidget(m_fontSize);
    m_fontColor = new TColorButton(m_formatBar);
    m_fontColor->setObjectName(QStringLiteral("FontColor"));
    m_fontColor->SetColor(clBlack);
    m_formatBar->addWidget(m_fontColor);

    // What is chosen in the bar applies at the caret, and typing goes on in the cell.
    connect(m_fontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        // Choices in the bar apply only while a cell is open; otherwise the editor is hidden and
        // they are ignored.
        if (!m_editor->isVisible())
            return;
        m_editor->SetCurrentFontName(f.family());
        m_editor->setFocus();
    });
    connect(m_fontSize, &QComboBox::textActivated, this, [this](const QString& text) {
        bool ok = false;
        const int size = text.toInt(&ok);
        // Only a whole size from 1 to 1638 is applied: "abc", "0" or "2000" leave the editor
        // unchanged.
        if (!ok || size <= 0 || size > 1638 || !m_editor->isVisible())
            return;
        m_editor->SetCurrentFontSize(size);
        m_editor->setFocus();
    });
    connect(m_fontColor, &TColorButton::colorChosen, this, [this](TColor c) {
        if (m_editor->isVisible())
            m_editor->SetCurrentColor(ColorToQColor(c));
    });

    // Each toggle's caption is drawn in its own style (bold B, italic I, underlined U); a name
    // other than Bold or Italic gets underline.
    auto toggle = [this](const QString& name, const QString& text, auto apply) {
        QAction* a = m_formatBar->addAction(text);
        a->setObjectName(name);
        a->setCheckable(true);
        QFont f = m_formatBar->font();
        if (name == QLatin1String("Bold"))
            f.setBold(true);
        else if (name == QLatin1String("Italic"))
            f.setItalic(true);
        else
            f.setUnderline(true);
        a->setFont(f);
        // The usual keys of a text editor work while the bar is enabled (the editor has focus).
        if (name == QLatin1String("Bold"))
            a->setShortcut(QKeySequence::Bold);
        else if (name == QLatin1String("Italic"))
            a->setShortcut(QKeySequence::Italic);
        else
            a->setShortcut(QKeySequence::Underline);
        // The apply function is captured by value; the action's checked state says whether to
        // switch the style on or off.
        connect(a, &QAction::triggered, this, [this, apply](bool on) { apply(*m_editor, on); });
        return a;
    };
    m_formatBar->addSeparator();
    m_bold = toggle(QStringLiteral("Bold"), QStringLiteral("B"),
                    [](RichEdit& e, bool on) { e.SetCurrentBold(on); });
    m_italic = toggle(QStringLiteral("Italic"), QStringLiteral("I"),
                      [](RichEdit& e, bool on) { e.SetCurrentItalic(on); });
    m_underline = toggle(QStringLiteral("Underline"), QStringLiteral("U"),
                         [](RichEdit& e, bool on) { e.SetCurrentUnderline(on); });
    m_formatBar->addSeparator();
    auto align = [this](const QString& name, const QString& text, Qt::Alignment a) {
        QAction* act = m_formatBar->addAction(text);
        act->setObjectName(name);
        connect(act, &QAction::triggered, this, [this, a] { m_editor->setAlignment(a); });
    };
    align(QStringLiteral("AlignLeft"), QStringLiteral("Left"), Qt::AlignLeft);
    align(QStringLiteral("AlignCenter"), QStringLiteral("Centre"), Qt::AlignHCenter);
    align(QStringLiteral("AlignRight"), QStringLiteral("Right"), Qt::AlignRight);
    m_formatBar->addSeparator();
    auto edit = [this](const QString& name, const QString& text, auto fn) {
        QAction* act = m_formatBar->addAction(text);
        act->setObjectName(name);
        connect(act, &QAction::triggered, this, [this, fn] { fn(*m_editor); });
    };
    edit(QStringLiteral("Copy"), QStringLiteral("Copy"), [](RichEdit& e) { e.copy(); });
    edit(QStringLiteral("Cut"), QStringLiteral("Cut"), [](RichEdit& e) { e.cut(); });
    edit(QStringLiteral("Paste"), QStringLiteral("Paste"), [](RichEdit& e) { e.paste(); });
    edit(QStringLiteral("SelectAll"), QStringLiteral("Select All"),
         [](RichEdit& e) { e.selectAll(); });
    // Keyboard focus stays in the cell editor while the bar is used.
    for (QWidget* w : m_formatBar->findChildren<QWidget*>())
        if (w != m_fontName && w != m_fontSize && !m_fontName->isAncestorOf(w) &&
            !m_fontSize->isAncestorOf(w))
            w->setFocusPolicy(Qt::NoFocus);
    // The break puts the tool bar added next on a row of its own below the format bar.
    addToolBarBreak();
}

void TCalendarMain::hookPage()
{
    // A click in a day cell reaches onCellClicked with the cell's rectangles, numbers and stored
    // text.
    m_page->ClickedInCellEvent = [this](const QRect& rTotal, const QRect& rFree, int iCell,
                                        int iDay, const TWPRtfStorage& storage) {
        onCellClicked(rTotal, rFree, iCell, iDay, storage);
    };
    // Placing an object is a step of the history like any other change.
    m_page->DroppedObjectEvent = [this](QRect&) { setTool(psPointing); };
    m_page->LabelChangedEvent = [this](QObject*) { SetButtons(); };
    // Any history step (change, undo, redo, clear) reruns the enabling rules and the caption.
    connect(&m_page->History(), &DocumentHistory::changed, this, [this] { SetButtons(); });
}

void TCalendarMain::setTool(TLPanelState state)
{
    const auto tool = m_toolActions.find(state);
    // setChecked emits toggled, not triggered, so checking the action here does not call setTool
    // again.
    if (tool != m_toolActions.end())
        tool->second->setChecked(true);
    m_page->SetPanelState(state);
}

void TCalendarMain::ShowPage(bool visible)
{
    // The page and the welcome screen take turns: exactly one of them is shown.
    m_page->SetVisible(visible);
    m_view->setVisible(visible);
    showWelcome(!visible);
}

void TCalendarMain::SetButtons()
{
    // V: the page is shown; D: it has day cells; F: the document has a file; M: it has changes to
    // save.
    const bool V = m_page->Visible();
    const bool D = m_page->HasDayCells();
    const bool F = !FileName().isEmpty();
    const bool M = m_session->isModified();
    auto enable = [this](Command command, bool on) { Action(command)->setEnabled(on); };
    auto enableButton = [this](Button button, bool on) { ToolButton(button)->setEnabled(on); };
    enable(Command::FillRecurring, D);
    enable(Command::FillHolidays, D);
    enable(Command::ImportEvents, D);
    enable(Command::ExportICalendar, D);
    enable(Command::UserTitle, D);
    enable(Command::ClearAllCells, D);
    enableButton(Button::IconTool, D);
    // Save of an untitled document asks for a name, as Save As does.
    enable(Command::Save, V);
    m_formatBar->setEnabled(V && editorHasFocus());
    for (Command c :
         {Command::SaveAs, Command::Properties, Command::PrintSetup, Command::SaveAsBitmap})
        enable(c, V);
    enableButton(Button::Properties, V);
    enableButton(Button::ZoomOut, V);
    enableButton(Button::ZoomIn, V);
    enable(Command::Print, V && PrinterAvailable);
    enableButton(Button::Print, V && PrinterAvailable);
    // The preview controls are only touched once the print command exists.
    if (m_printCommand) {
        m_printCommand->PreviewAction()->setEnabled(V);
        if (QToolButton* preview = m_printCommand->PreviewButton())
            preview->setEnabled(V);
    }
    // Cancel Changes reads the file again, so it needs one.
    enable(Command::CancelChanges, V && F);
    // A widget on a tool bar is shown and hidden through the bar's action for it.
    auto show = [this](Button button, bool on) {
        QToolButton* b = ToolButton(button);
        for (QAction* a : m_toolBar->actions())
            if (m_toolBar->widgetForAction(a) == b)
                a->setVisible(on);
    };
    // Save is shown only while there are changes; Cancel also needs a file to go back to.
    show(Button::Save, M);
    show(Button::Cancel, M && F);
    // A drawing tool is there once its object kind has registered itself.
    for (QAction* tool : m_tools->actions()) {
        const int state = tool->data().toInt();
        // The pointer is always usable; any other tool only once its kind is registered.
        tool->setEnabled(state == psPointing || IsToolRegistered(state));
    }
    updateEditMenu();
    updateIconToolButton();
    SetCaption();
}

void TCalendarMain::SetCaption()
{
    // For a file "Year.cal" with changes and a zoom shown as 100, the caption reads "Orvanel
    // [Year.cal*]    [100%]"; with no page shown and no file the brackets for the name are left
    // out.
    QString caption = QStringLiteral("Orvanel");
    // The document's name, "Untitled" before its first save, marked "*" while it has changes
    // to save.
    QString name = FileName().isEmpty()
                       ? (m_page->Visible() ? QStringLiteral("Untitled") : QString())
                       : QFileInfo(FileName()).fileName();
    if (!name.isEmpty() && m_session->isModified())
        name += QLatin1Char('*');
    if (!name.isEmpty())
        caption += QStringLiteral("  [") + name + QLatin1Char(']');
    // A document that lost objects on reading says so until it is saved.
    if (m_session->objectsMissing())
        caption += QStringLiteral(" (incomplete)");
    caption += QStringLiteral("    [") + QString::number(ZoomCaptionPercent(m_page->Zoom())) +
               QStringLiteral("%]");
    setWindowTitle(caption);
}

void TCalendarMain::ZoomIn()
{
    // ZoomBusy stops a second zoom from starting while the page is still being rescaled; at the
    // zoom limit nothing happens.
    if (ZoomBusy || !CanZoomIn(m_page->Zoom()))
        return;
    ZoomBusy = true;
    // The open cell is stored and closed before the page's scale changes.
    DoSaveRichtext();
    m_page->SetZoom(ZoomInStep(m_page->Zoom()));
    SetCaption();
    ZoomBusy = false;
}

void TCalendarMain::ZoomOut()
{
    if (ZoomBusy || !CanZoomOut(m_page->Zoom()))
        return;
    ZoomBusy = true;
    DoSaveRichtext();
    m_page->SetZoom(ZoomOutStep(m_page->Zoom()));
    SetCaption();
    ZoomBusy = false;
}

bool TCalendarMain::zoomByWheel(QObject* watched, QWheelEvent* e)
{
    // Ctrl and the wheel over the page zoom as the zoom buttons do, one step per notch.
    auto* target = qobject_cast<QWidget*>(watched);
    // Only Ctrl with the wheel over the scroll area or its contents zooms; other wheel events go
    // on as usual.
    if (!(e->modifiers() & Qt::ControlModifier) || !target ||
        (target != m_scroll && !m_scroll->isAncestorOf(target)))
        return false;
    // Deltas add up until a full notch of 120: three events of 40 zoom once, and 200 zooms once
    // with 80 kept for the next event. Scrolling the other way takes from the same remainder.
    m_wheelZoom += e->angleDelta().y();
    while (m_wheelZoom >= 120) {
        m_wheelZoom -= 120;
        ZoomIn();
    }
    while (m_wheelZoom <= -120) {
        m_wheelZoom += 120;
        ZoomOut();
    }
    // Consumed, so the same wheel turn never also scrolls the page.
    return true;
}

void TCalendarMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Cleared so a window shown again after a cancelled close handles Quit afresh.
    m_closing = false;
    if (m_startupPending)
        RunStartup();
    // The restored bounds are the window's inside; at its first showing its frame is known too.
    if (!m_shownOnce) {
        m_shownOnce = true;
        KeepFrameOnScreen(this);
    }
}

void TCalendarMain::RunStartup()
{
    if (!m_startupPending)
        return;
    // The flag is cleared first, so a second show or a nested call does nothing.
    m_startupPending = false;
    BusyCursorScope busy;
    // The icon library opens with the file kept in the preferences.
    m_iconTool->ShowIconLibrary(IconFilePath);
    RestorePlacement(this, QStringLiteral("TCalendarMain"), PrefsFileName());
    // Printing stays disabled when no printer is ready at start.
    PrinterAvailable = PrinterReady(this);
    SetHelpFolder(FindReadFile(QStringLiteral("help")));
    m_page->ResetToDefaults();
    // Only the most recent file is opened, and only when it still exists on disk.
    const QStringList recent = m_session->recentFiles();
    if (!recent.isEmpty() && QFileInfo::exists(recent.first()))
        OpenCalendarFile(recent.first());
    ShowPage(!FileName().isEmpty());
    // The opening is no step to undo, and the document starts unmodified.
    m_page->History().clear();
    m_session->markSaved();
    SetButtons();
    SetCaption();
    // Painting is switched on only now, after the page has its contents.
    m_page->PaintSuspended = false;
    m_page->Invalidate();
}

void TCalendarMain::closeEvent(QCloseEvent* e)
{
    // Cancel at "Save changes?" (or a save that did not happen) keeps the program running.
    if (!CheckSaveNeeded()) {
        e->ignore();
        return;
    }
    // Set before anything else, so the Quit handling in eventFilter does not call close again
    // while this close proceeds.
    m_closing = true;
    MainZoomPercent = ZoomToPercent(m_page->Zoom());
    // The stored preferences are read and only the window's own settings replaced, keeping
    // whatever else the file holds.
    TPreferences prefs = LoadPreferences(PrefsFileName());
    prefs.MainZoomPercent = MainZoomPercent;
    prefs.HintsOn = HintsOn;
    // The icon file is taken from the icon tool as it is now and kept for the next start.
    prefs.IconFilePath = IconFilePath = m_iconTool->FileName();
    prefs.IconToolWanted = IconToolWanted;
    savePreferences(prefs);
    QString error;
    reportSettingsSave(
        SavePlacement(this, QStringLiteral("TCalendarMain"), PrefsFileName(), &error), error);
    m_iconTool->hide();
    // A normal end leaves no recovery copy, whatever became of the changes.
    m_session->autosave().discard();
    e->accept();
}

bool TCalendarMain::eventFilter(QObject* watched, QEvent* e)
{
    // Quitting (a desktop logout, QCoreApplication::quit()) closes this window first, with its
    // "Save changes?" question and the tool windows it owns; Qt then closes what is left. Left to
    // Qt's loop over the top-level windows, a tool window shown again while another closes makes
    // that loop start over for ever.
    if (watched == qApp && e->type() == QEvent::Quit && isVisible() && !m_closing) {
        // close() returns false when the user cancelled; ignoring the Quit event then keeps the
        // program running.
        if (!close()) {
            e->ignore();
            return true;
        }
        // The window closed, so the Quit event goes on and Qt closes whatever is left.
        return false;
    }
    // Switched-off hints are off everywhere, in the dialogs too.
    if (!HintsOn && e->type() == QEvent::ToolTip)
        return true;
    // Not consumed: the editor still gets its FocusIn.
    if (watched == m_editor && e->type() == QEvent::FocusIn)
        onEditorFocused();
    // A press anywhere on the page (a margin, an object, another cell) first commits the open
    // cell: the editor never stays open over what the user turned to.
    if (watched == m_view && e->type() == QEvent::MouseButtonPress) {
        if (CellEditing)
            DoSaveRichtext();
        // A cell opened by this press puts the caret where the press was.
        m_cellPress = static_cast<QMouseEvent*>(e)->position();
    }
    if (e->type() == QEvent::Wheel && zoomByWheel(watched, static_cast<QWheelEvent*>(e)))
        return true;
    // Keys of the main window (not of its dialogs) pass here before they are dispatched; the
    // first widget that sees one decides, and a consumed key goes no further.
    auto* target = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::KeyPress)
        m_cellPress.reset(); // a cell opened from the keys keeps the caret at its start
    // Only keys meant for widgets of this window; dialogs keep PageDown, Tab and Esc for
    // themselves.
    if (e->type() == QEvent::KeyPress && target && target->window() == this) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        // Page keys zoom instead of scrolling and are always consumed inside the main window.
        case Qt::Key_PageDown:
            ZoomIn();
            return true;
        case Qt::Key_PageUp:
            ZoomOut();
            return true;
        case Qt::Key_Escape:
            // Esc leaves the cell, keeping what was typed.
            if (m_editor->isVisible() && m_editor->hasFocus()) {
                DoSaveRichtext();
                m_view->setFocus();
                return true;
            }
            break;
        // Tab moves to the next cell and Shift+Tab or Backtab to the previous one, consumed so the
        // editor does not insert a tab.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (m_editor->isVisible() && m_editor->hasFocus()) {
                if (k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier))
                    m_page->ActivatePreviousCell(CurrentCell);
                else
                    m_page->ActivateNextCell(CurrentCell);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace orv

namespace orv {

void TCalendarMain::OpenFromCommandLine(const QString& fileName)
{
    // Opens like a recent file; a file handed over by a second start could otherwise drop
    // unsaved changes without a word, so the usual question comes first.
    if (fileName.isEmpty() || !CheckSaveNeeded())
        return;
    OpenCalendarFile(fileName);
}

} // namespace orv

namespace orv {

void TCalendarMain::DefaultEditorFontCommand()
{
    TPreferences prefs = LoadPreferences(PrefsFileName());
    TFont font = prefs.DefaultFont();
    // AskDefaultFont returns false on cancel, leaving the stored font as it was.
    if (AskDefaultFont(font)) {
        prefs.SetDefaultFont(font);
        savePreferences(prefs);
    }
    // Runs either way, so the editor again uses the stored font.
    SetDefaultFontNow();
}

void TCalendarMain::SetDefaultFontNow()
{
    // The preferences file is read again each time, so the editor gets whatever font was saved
    // last.
    m_editor->SetDefaultFont(LoadPreferences(PrefsFileName()).DefaultFont());
}

} // namespace orv
