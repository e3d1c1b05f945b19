// The main window and the icon tool: showing and hiding the tool, and icons dropped onto day
// cells or into the open cell editor.
#include "calendar/pagechange.h"
#include "iconlib/ui/icontool.h"
#include "iconlib/ui/icontool_list.h"
#include "richtext/ui/richedit.h"
#include "shell/mainwindow.h"
#include "surface/ui/surfacewidget.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QToolButton>

namespace orv {

namespace {

// Takes the drag events of one widget: icons of the icon tool only, where `accepts` says so;
// everything else goes on to the widget as before.
class IconDropTarget : public QObject
{
public:
    IconDropTarget(QWidget* widget, std::function<bool(const QPoint&)> accepts,
                   std::function<bool(const IconDrop&, const QPoint&)> drop)
        : QObject(widget), m_accepts(std::move(accepts)), m_drop(std::move(drop))
    {
        setObjectName(QStringLiteral("IconDropTarget"));
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (!IconDropFromMime(d->mimeData()))
                return false;
            // Entering is always accepted so that every move is seen; each move decides.
            const bool ok = e->type() == QEvent::DragEnter || m_accepts(d->position().toPoint());
            if (ok) {
                d->setDropAction(Qt::CopyAction);
                d->accept();
            } else {
                d->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const auto icon = IconDropFromMime(d->mimeData());
            if (!icon)
                return false;
            if (m_drop(*icon, d->position().toPoint())) {
                d->setDropAction(Qt::CopyAction);
                d->accept();
            } else {
                d->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    std::function<bool(const QPoint&)> m_accepts;
    std::function<bool(const IconDrop&, const QPoint&)> m_drop;
};

} // namespace

void TCalendarMain::installIconTool()
{
    m_iconTool = new TFloatingPalette(this);
    m_iconTool->VisibilityChangedEvent = [this] { SetButtons(); };
    m_iconTool->ResumedEvent = [this] { CheckFloaterStatus(); };
    m_iconTool->ClosedEvent = [this] {
        // Closed from its title bar: hidden as by "Hide Icon Tool", not shown again at once.
        if (!m_closing)
            IconToolWanted = false;
    };
    SetIconToolShown = [this](bool shown) {
        if (shown)
            m_iconTool->Resume();
        else
            m_iconTool->Suspend();
    };
    new IconDropTarget(
        m_view, [this](const QPoint& at) { return m_page->IsPointInCell(at.x(), at.y()); },
        [this](const IconDrop& icon, const QPoint& at) { return DropIconOnPage(icon, at); });
    new IconDropTarget(
        m_editor->viewport(),
        [this](const QPoint& at) {
            // The caret follows the drag, showing where the icon will go.
            m_editor->setTextCursor(m_editor->cursorForPosition(at));
            return true;
        },
        [this](const IconDrop& icon, const QPoint& at) { return DropIconInEditor(icon, at); });
}

void TCalendarMain::CheckFloaterStatus()
{
    if (!m_iconTool || m_checkingFloater)
        return;
    m_checkingFloater = true;
    // Without day cells the tool hides, and the wish to see it stays for the next calendar
    // that has them.
    if (!m_page->HasDayCells())
        m_iconTool->hide();
    else if (IconToolWanted && m_iconTool->isHidden() && !m_iconTool->Suspended() &&
             !m_startupPending && !m_closing && isVisible())
        m_iconTool->show();
    m_checkingFloater = false;
}

void TCalendarMain::updateIconToolButton()
{
    CheckFloaterStatus();
    if (QToolButton* b = ToolButton(Button::IconTool)) {
        const QString caption = m_iconTool && m_iconTool->isVisible()
                                    ? QStringLiteral("Hide Icon Tool")
                                    : QStringLiteral("Show Icon Tool");
        b->setText(caption);
        b->setToolTip(caption);
    }
}

void TCalendarMain::ShowHideIconToolClick()
{
    IconToolWanted = !m_iconTool->isVisible();
    if (IconToolWanted)
        CheckFloaterStatus();
    else
        m_iconTool->hide();
    SetButtons();
}

void TCalendarMain::insertIcon(const IconDrop& icon)
{
    // One step of the document's history holding the picture and nothing else: what was typed
    // in the cell before goes into it first, as a step of its own.
    storeEditorText();
    {
        PageChange change(*m_page, QStringLiteral("Drop Icon"));
        change.cells({m_editedCell});
        m_editor->InsertPicture(icon.image, icon.pageSize);
        writeEditorToCell();
        change.commit();
    }
    setCellTyped(false);
    SetButtons();
    activateWindow();
    m_editor->setFocus(Qt::OtherFocusReason);
}

bool TCalendarMain::DropIconOnPage(const IconDrop& icon, const QPoint& at)
{
    if (!m_page->Visible() || !m_page->IsPointInCell(at.x(), at.y()))
        return false;
    DoSaveRichtext();
    m_page->ClickCellAt(at.x(), at.y());
    if (!CellEditing)
        return false;
    CurrentCell = m_page->CellAt(at.x(), at.y());
    insertIcon(icon);
    return true;
}

bool TCalendarMain::DropIconInEditor(const IconDrop& icon, const QPoint& at)
{
    if (!CellEditing || !m_editor->isVisible())
        return false;
    m_editor->setTextCursor(m_editor->cursorForPosition(at));
    insertIcon(icon);
    return true;
}

} // namespace orv
