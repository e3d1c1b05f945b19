/*
 * A fixed table maps help-context numbers to HTML pages. The pages are read from a folder held as
 * module state, set by SetHelpFolder and read on every page load. ShowHelp finds the page, loads
 * it into the single THelpWindow (created on first use) and brings the window forward.
 * ShowContextHelp walks from a widget outwards to find a context number or a dialog's Help button.
 * InstallHelpKey installs an application-wide event filter that turns an unmodified F1 into
 * ShowContextHelp for the focused widget.
 */
#include "widgets/helpwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orv {

namespace {

// One table row: a context number and its page, a file name in the help folder that may carry a
// "#anchor".
struct ContextPage
{
    int context;
    const char* page;
};

// Further pages join here as their dialogs arrive.
constexpr ContextPage kPages[] = {
    {hcContents, "index.html"},
    {hcCalendarPage, "calendar-page.html"},
    {hcLayouts, "layouts.html"},
    {hcZoom, "zoom.html"},
    {hcCellEditing, "cell-editing.html"},
    {hcUserTitle, "dialogs.html#title"},
    {hcDefaultFont, "cell-editing.html#default-font"},
    {hcWhatsThis, "dialogs.html#whats-this"},
    {hcAbout, "dialogs.html#about"},
    {hcRecurringDates, "recurring.html"},
    {hcPrinting, "printing.html"},
    {hcIconTool, "icons.html"},
    {hcImportEvents, "events.html#import"},
    {hcPropertiesLayout, "properties.html#layout"},
    {hcPropertiesLayout + 1, "properties.html#date"},
    {hcPropertiesLayout + 2, "properties.html#fonts"},
    {hcPropertiesLayout + 3, "properties.html#mini-fonts"},
    {hcPropertiesLayout + 4, "properties.html#header-styles"},
    {hcPropertiesLayout + 5, "properties.html#line-styles"},
    {hcPropertiesLayout + 6, "properties.html#day-planner"},
    {hcPropertiesLayout + 7, "properties.html#language"},
    {hcPropertiesLayout + 8, "properties.html#margins"},
    {hcImageBrowser, "images.html#browser"},
    {hcLabelText, "text-objects.html#text"},
    {hcLabel3DEffects, "text-objects.html#effects"},
    {hcTextureBrowser, "decorated-text.html#textures"},
    {hcSuperTextProperties, "decorated-text.html#properties"},
    {hcFloatingCalendar, "floating-calendar.html#properties"},
    {hcRichTextEditor, "rich-text.html"},
};

// A function-local static, so the folder exists on first use whatever the order of static
// initialisation. It stays empty until SetHelpFolder is called.
QString& FolderRef()
{
    static QString folder;
    return folder;
}

const char* kMissingPage =
    "<html><body><h3>Help is not available</h3>"
    "<p>The help pages were not found. They belong in the folder \"help\" beside the program "
    "or in its installed data folder.</p></body></html>";

} // namespace

// This is a linear search in which the first matching row wins. A number with no row falls back to
// the contents page; for example, hcPropertiesLayout + 9 (2109) gives "index.html".
QString HelpPageForContext(int context)
{
    for (const ContextPage& p : kPages)
        if (p.context == context)
            return QString::fromLatin1(p.page);
    return QStringLiteral("index.html");
}

// The numbers come back in table order, and hcContents (0) is among them.
QList<int> HelpContexts()
{
    QList<int> contexts;
    for (const ContextPage& p : kPages)
        contexts << p.context;
    return contexts;
}

void SetHelpFolder(const QString& folder)
{
    FolderRef() = folder;
}

QString HelpFolder()
{
    return FolderRef();
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Orvanel Help"));
    // The browser and buttons are created without a parent; the layouts built below reparent them
    // to this window.
    m_browser = new QTextBrowser;
    m_browser->setOpenExternalLinks(true);
    m_contents = new QPushButton(QStringLiteral("&Contents"));
    m_back = new QPushButton(QStringLiteral("&Back"));
    m_forward = new QPushButton(QStringLiteral("&Forward"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_contents, &QPushButton::clicked, this, &THelpWindow::ShowContents);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    // These connections keep Back and Forward enabled only while the browser's history allows that
    // move. Both start disabled because the history starts empty.
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(620, 520);
    // Esc and Ctrl+W close it, as they close other reading windows.
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close),
                         QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    // The help window accompanies the program: closing the main window ends the program even
    // while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void THelpWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_placed)
        return;
    // Placement happens only on the first showing, so later showings keep wherever the user moved
    // the window.
    m_placed = true;
    // The first showing centres the window over the window it was asked from (or the screen),
    // inside the screen's free area.
    const QWidget* over = QApplication::activeWindow();
    const QScreen* screen = over && over->screen() ? over->screen() : this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // With no active window, or with the help window itself active, the window is centred on the
    // screen's free area.
    const QRect anchor = over && over != this ? over->frameGeometry() : area;
    // The size is first bounded to the area, so each clamp's upper limit is never below its lower
    // limit. For example, a 620-wide window centred near the right of a 1920-wide area starting at
    // 0 is pulled back to left 1300.
    QRect r(QPoint(0, 0), size().boundedTo(area.size()));
    r.moveCenter(anchor.center());
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    resize(r.size());
    move(r.topLeft());
}

void THelpWindow::ShowContext(int context)
{
    const QString page = HelpPageForContext(context);
    // For "dialogs.html#title" this gives file "dialogs.html" and anchor "title". A page without
    // '#' gives an empty anchor, and the fragment is then left unset.
    const QString file = page.section(u'#', 0, 0);
    const QString anchor = page.section(u'#', 1);
    const QString path = QDir(HelpFolder()).filePath(file);
    // The empty-folder test comes first because QDir("") means the current directory, where a file
    // of the same name could otherwise be found.
    if (HelpFolder().isEmpty() || !QFileInfo(path).isFile()) {
        m_browser->setHtml(QString::fromLatin1(kMissingPage));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // setSource adds to the browser's history, so Back also steps between pages opened for
    // different contexts.
    m_browser->setSource(url);
}

QString THelpWindow::CurrentPage() const
{
    const QUrl source = m_browser->source();
    if (!source.isLocalFile())
        return {};
    // The path is made relative to the help folder and the fragment is reattached, giving the same
    // form as the table, e.g. "properties.html#fonts".
    QString page = QDir(HelpFolder()).relativeFilePath(source.toLocalFile());
    if (source.hasFragment())
        page += u'#' + source.fragment();
    return page;
}

THelpWindow* HelpWindow()
{
    // The window has no parent and deletes itself on close. The QPointer then becomes null, so the
    // next call builds a fresh window.
    static QPointer<THelpWindow> window;
    if (!window) {
        window = new THelpWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

void ShowHelp(int context)
{
    THelpWindow* w = HelpWindow();
    w->ShowContext(context);
    w->show();
    // Raising and activating bring an already open window from behind others.
    w->raise();
    w->activateWindow();
}

namespace {

bool IsHelpButton(const QAbstractButton* b)
{
    QString text = b->text();
    text.remove(u'&');
    // Mnemonic markers are removed, so "&Help" counts. Hidden or disabled Help buttons are
    // skipped.
    return text == QLatin1String("Help") && b->isVisible() && b->isEnabled();
}

// F1 in the program's windows; the "What's this?" box handles its own F1.
class HelpKeyFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The filter sees ShortcutOverride as well as KeyPress, so it can claim F1 before a menu
        // shortcut takes it.
        const bool override = e->type() == QEvent::ShortcutOverride;
        if ((e->type() != QEvent::KeyPress && !override) || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier ||
            QApplication::activePopupWidget())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A filter on the application sees the event again for each parent it propagates to.
        // Acting only for the focus widget or its top-level window handles the key once.
        if (widget != QApplication::focusWidget() && widget != widget->window())
            return false; // the event reaches the focus first; its parents see it again
        // F1 inside the help window itself is left to that window.
        if (qobject_cast<THelpWindow*>(widget->window()))
            return false;
        // Accepting the override makes Qt deliver F1 as a KeyPress instead of triggering the
        // shortcut. That KeyPress then reaches the branch below.
        if (override) {
            // F1 is also the shortcut of Help > Contents: the key comes here as a key press
            // instead, for the help of where the user is.
            e->accept();
            return true;
        }
        ShowContextHelp(widget);
        return true;
    }
};

} // namespace

void ShowContextHelp(QWidget* widget)
{
    // Window by window outwards: a dialog opened from another dialog falls back on the help
    // of the one it came from.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // This reads the property named by kHelpContextProperty, which any widget or its parents
        // may set to a context number.
        const QVariant context = w->property(kHelpContextProperty);
        if (context.isValid()) {
            ShowHelp(context.toInt());
            return;
        }
        if (w->isWindow()) {
            // findChildren searches all descendants, including the widgets of nested child
            // windows. The window test keeps only the buttons of this window.
            const auto buttons = w->findChildren<QAbstractButton*>();
            for (QAbstractButton* b : buttons) {
                if (IsHelpButton(b) && b->window() == w) {
                    b->click();
                    return;
                }
            }
        }
    }
    // Neither a property nor a Help button was found up to the outermost window, so the contents
    // page opens.
    ShowHelp(hcContents);
}

void InstallHelpKey()
{
    // The static pointer makes repeated calls install the filter once. The filter is parented to
    // the application and dies with it. Before the QApplication exists, the call does nothing.
    static HelpKeyFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new HelpKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace orv
