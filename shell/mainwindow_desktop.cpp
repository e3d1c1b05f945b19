// The main window as the desktop meets it: the welcome panel shown while no calendar is open,
// and calendar files dropped onto the window from a file manager.
#include "richtext/ui/richedit.h"
#include "shell/mainwindow.h"
#include "shell/welcome.h"
#include "widgets/helpwindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollArea>
#include <QStackedWidget>

namespace orv {

namespace {

// The calendar file a drag carries: exactly one local file named *.QVF (any case).
QString DroppedCalendarFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    if (QFileInfo(path).suffix().compare(QLatin1String("qvf"), Qt::CaseInsensitive) != 0)
        return {};
    return path;
}

} // namespace

void TCalendarMain::buildWelcome()
{
    m_welcome = new TWelcomePanel;
    m_welcome->OnNew = [this] { NewCalendar(); };
    m_welcome->OnOpen = [this] { OpenCommand(); };
    m_welcome->OnOpenRecent = [this](const QString& path) { MRUItemClick(path); };
    m_central = new QStackedWidget(this);
    m_central->addWidget(m_scroll);
    m_central->addWidget(m_welcome);
    setCentralWidget(m_central);
    setAcceptDrops(true);
    // F1: the page's help, or typing notes while the cell editor has the keys.
    setProperty(kHelpContextProperty, int(hcCalendarPage));
    m_editor->setProperty(kHelpContextProperty, int(hcCellEditing));
    m_welcome->setProperty(kHelpContextProperty, int(hcContents));
}

void TCalendarMain::showWelcome(bool shown)
{
    if (!m_central)
        return;
    if (shown)
        m_welcome->SetRecentFiles(m_session->recentFiles());
    m_central->setCurrentWidget(shown ? static_cast<QWidget*>(m_welcome) : m_scroll);
}

void TCalendarMain::dragEnterEvent(QDragEnterEvent* e)
{
    if (!DroppedCalendarFile(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void TCalendarMain::dropEvent(QDropEvent* e)
{
    const QString path = DroppedCalendarFile(e->mimeData());
    if (path.isEmpty())
        return;
    e->acceptProposedAction();
    // After the drop has ended: the file manager waits for it, and opening may ask questions.
    QMetaObject::invokeMethod(
        this, [this, path] { OpenFromCommandLine(QFileInfo(path).absoluteFilePath()); },
        Qt::QueuedConnection);
}

} // namespace orv
