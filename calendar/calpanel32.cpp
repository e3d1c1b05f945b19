/*
 * Ties the calendar page to its design surface: the surface's zoom is passed to the page, page
 * notices repaint the surface, and a new page size resizes it. Painting draws the page under the
 * page objects. In pointing state, clicks go to the title, weekday row or a cell's event before
 * the plain click handler.
 */
#include "calendar/calpanel32.h"

#include <QPainter>
#include <QScopedValueRollback>

namespace orv {

TCalendarPanel32::TCalendarPanel32(QObject* owner) : TGBasePanel(owner)
{
    PaintSuspended = false;
    // The page laid itself out before the surface could follow its size.
    pageResized(WindowSize());
}

TCalendarPanel32::~TCalendarPanel32() = default;

void TCalendarPanel32::zoomChanged()
{
    // The page keeps its own zoom, so every zoom change of the surface must reach it, or the page
    // lays out and paints at the old one.
    TCalendarPage::SetZoom(TGBasePanel::Zoom());
}

void TCalendarPanel32::pageChanged(bool document)
{
    Invalidate();
    // Only a change of settings or notes counts for the document; a zoom or layout change just
    // repaints.
    if (document)
        FireLabelChanged();
}

void TCalendarPanel32::pageResized(QSize window)
{
    SetSize(window.width(), window.height());
}

void TCalendarPanel32::SetPanelState(TLPanelState v)
{
    if (v == m_panelState)
        return;
    m_panelState = v;
    Pointing = v == psPointing;
    SetAppCursor(v == psPointing ? crDefault : crDrag);
    if (OnPanelStateChanged)
        OnPanelStateChanged(this);
}

void TCalendarPanel32::Paint(QPainter& painter)
{
    // m_painting stops a painting that reaches Paint again from inside itself.
    if (PaintSuspended || m_painting)
        return;
    const QScopedValueRollback guard(m_painting, true);
    PaintPage(painter);
    TGBasePanel::Paint(painter);
}

// --- clicks into cells -----------------------------------------------------------------------

void TCalendarPanel32::raiseCell(int i)
{
    if (!ClickedInCellEvent || i < 1 || i > 42)
        return;
    const TCalCell& c = Cell(i);
    ClickedInCellEvent(c.rTotal, c.rFree, i, c.iDay, CellStorage(i));
}

void TCalendarPanel32::ClickCellAt(int x, int y)
{
    const int i = CellAt(x, y);
    if (i != 0)
        raiseCell(i);
}

void TCalendarPanel32::ActivateCell(int i)
{
    raiseCell(i);
}

void TCalendarPanel32::ActivatePreviousCell(int i)
{
    if (i <= 1 || i > 42)
        return;
    // A previous cell with a zero rFree has no text area, so nothing is raised and the move stops
    // there.
    if (!RectIsZero(Cell(i - 1).rFree))
        raiseCell(i - 1);
}

void TCalendarPanel32::ActivateNextCell(int i)
{
    if (i < 1 || i >= 42)
        return;
    if (!RectIsZero(Cell(i + 1).rFree))
        raiseCell(i + 1);
}

void TCalendarPanel32::Click(int x, int y)
{
    if (m_panelState != psPointing)
        return;
    const int cell = CellAt(x, y);
    if (RectHolds(TitleRect(), x, y) && OnClickedHeader)
        OnClickedHeader(this);
    if (RectHolds(HeadersRect(), x, y) && OnClickedDaysArea)
        OnClickedDaysArea(this);
    if (cell != 0 && (ShowMonthGrid || IsPlanner)) {
        // A page object under the point takes the click: no cell event is raised, and OnClick is
        // not called either.
        if (ClickedInCellEvent && !ObjectAt(x, y))
            raiseCell(cell);
    } else if (OnClick) {
        OnClick(this);
    }
}

} // namespace orv
