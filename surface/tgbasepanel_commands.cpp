// The surface menu and its commands: z-order, clipboard, delete, alignment, centring, locks,
// selectability, select all and font. Each command that changes the document is one step of
// its history.
#include "surface/change.h"
#include "surface/objectfiler.h"
#include "surface/stream.h"
#include "surface/tgbasepanel.h"
#include "surface/tggraphiccontrol.h"
#include "surface/tghandle.h"
#include "surface/tickclock.h"
#include "surface/tmenu.h"

#include <QFile>
#include <algorithm>

namespace orv {

// Builds the surface menu once. Each item's lambda captures this and the raw handle pointer h.
void TGBasePanel::buildSurfaceMenu()
{
    m_surfaceMenu = new TPopupMenu(this);
    TPopupMenu* m = m_surfaceMenu;
    TGHandle* h = m_handle.get();
    // Items for the selection are enabled while something is selected.
    auto forSelection = [this](QAction* a) { m_selectionActions.append(a); };
    forSelection(m->Add(QStringLiteral("Bring To Front"), [this, h] {
        // Both z-order items do nothing on an empty selection, so no empty history step is opened.
        if (h->Count() == 0)
            return;
        DocumentChange change(*this, QStringLiteral("Bring To Front"));
        h->BringSelectionToFront();
    }));
    forSelection(m->Add(QStringLiteral("Send To Back"), [this, h] {
        if (h->Count() == 0)
            return;
        DocumentChange change(*this, QStringLiteral("Send To Back"));
        h->SendSelectionToBack();
        // Send To Back drops the selection afterwards; Bring To Front keeps it.
        h->ClearSelection();
    }));
    m->AddSeparator();
    // Cut, Copy and Delete depend on the selection. Paste is kept out of forSelection, so its
    // state comes from the clipboard file instead.
    forSelection(m->Add(QStringLiteral("Cut"), [this] { SelectionAction(oaCut); }));
    forSelection(m->Add(QStringLiteral("Copy"), [this] { SelectionAction(oaCopy); }));
    m_pasteAction = m->Add(QStringLiteral("Paste"), [this] { SelectionAction(oaPaste); });
    m->AddSeparator();
    forSelection(m->Add(QStringLiteral("Delete"), [this] { SelectionAction(oaDelete); }));
    m->AddSeparator();
    forSelection(m->Add(QStringLiteral("Align Left"), [this] { AlignLeft(); }));
    forSelection(m->Add(QStringLiteral("Align Right"), [this] { AlignRight(); }));
    forSelection(m->Add(QStringLiteral("Align Tops"), [this] { AlignTops(); }));
    forSelection(m->Add(QStringLiteral("Align Bottoms"), [this] { AlignBottoms(); }));
    m->AddSeparator();
    forSelection(m->Add(QStringLiteral("Center Vertically"), [this, h] {
        const auto selected = h->SelectedObjects();
        // The selected objects are taken up front, and each one is checked against the handle
        // again before it is centred.
        DocumentChange change(*this, selected, QStringLiteral("Center Vertically"));
        for (TGGraphicControl* o : selected)
            if (h->IndexOf(o) >= 0)
                o->CenterVertically();
    }));
    forSelection(m->Add(QStringLiteral("Center Horizontally"), [this, h] {
        const auto selected = h->SelectedObjects();
        DocumentChange change(*this, selected, QStringLiteral("Center Horizontally"));
        for (TGGraphicControl* o : selected)
            if (h->IndexOf(o) >= 0)
                o->CenterHorizontally();
    }));
    m->AddSeparator();
    // Lock All and Unlock All need at least one object on the page. The Mark items and Select All
    // are never disabled by the popup.
    m_objectActions.append(m->Add(QStringLiteral("Lock All"), [this] { LockAll(true); }));
    m_objectActions.append(m->Add(QStringLiteral("Unlock All"), [this] { LockAll(false); }));
    m->AddSeparator();
    m->Add(QStringLiteral("Mark All Selectable"), [this] { MarkAll(false); });
    m->Add(QStringLiteral("Mark All Unselectable"), [this] { MarkAll(true); });
    m->Add(QStringLiteral("Select All"), [this] { SelectAll(); });
    m->AddSeparator();
    forSelection(m->Add(QStringLiteral("Font"), [this] { ChooseFontForSelection(); }));
    // The enabled states are set each time the menu pops up, so they reflect the state at that
    // moment.
    m->OnPopup = [this] { surfaceMenuPopup(); };
}

void TGBasePanel::surfaceMenuPopup()
{
    // Example: with two objects and nothing selected, the selection items are disabled, Lock and
    // Unlock are enabled, and Paste depends only on the clipboard file.
    const bool selected = m_handle->Count() > 0;
    const bool anyObject = !Objects().isEmpty();
    const QString clip = ClipboardFileName();
    for (QAction* a : std::as_const(m_selectionActions))
        a->setEnabled(selected);
    for (QAction* a : std::as_const(m_objectActions))
        a->setEnabled(anyObject);
    // Paste needs a file folder and an existing Clipbrd.tmp inside it.
    m_pasteAction->setEnabled(!clip.isEmpty() && QFile::exists(clip));
}

// --- clipboard and delete ------------------------------------------------------------------

void TGBasePanel::SelectionAction(TObjectAction action)
{
    try {
        switch (action) {
        case oaCut:
        case oaCopy:
            // Without a file folder, Cut still deletes and Copy does nothing.
            if (!ClipboardFileName().isEmpty())
                TGLabelObjectFiler().WriteSelection(m_handle->SelectedObjects(),
                                                    ClipboardFileName());
            if (action == oaCopy)
                break;
            [[fallthrough]];
        case oaDelete: {
            const auto selected = m_handle->SelectedObjects();
            DocumentChange change(*this, action == oaCut ? QStringLiteral("Cut")
                                                         : QStringLiteral("Delete"));
            // Objects are removed from last to first, and only those still on the page, so one
            // already gone is skipped.
            for (auto it = selected.crbegin(); it != selected.crend(); ++it)
                if (Objects().contains(*it))
                    change.remove(*it);
            break;
        }
        case oaPaste: {
            // Pasting is throttled. The first paste always goes ahead; after that, a paste within
            // 1000 ticks of the last one returns. For example, last 5000 and now 5600 gives 600,
            // which is ignored. The unsigned subtraction still gives the elapsed count when the
            // counter wraps.
            const quint32 now = TickCount();
            if (m_lastPasteTick == 0)
                m_lastPasteTick = now;
            else if (now - m_lastPasteTick < 1000)
                return;
            const QString clip = ClipboardFileName();
            if (clip.isEmpty() || !QFile::exists(clip))
                return;
            // Every object read joins the step as it lands on the page, the ones read before an
            // error too.
            DocumentChange change(*this, QStringLiteral("Paste"));
            try {
                TGLabelObjectFiler().ReadObjects(ObjectOwner(), this, clip);
            } catch (...) {
                HookAllObjects();
                m_lastPasteTick = TickCount();
                throw;
            }
            HookAllObjects();
            // The tick is stamped after reading, so the 1000-tick gap counts from the end of the
            // paste.
            m_lastPasteTick = TickCount();
            break;
        }
        }
    } catch (const EStreamError& e) {
        ReportError(e.message());
    }
}

void TGBasePanel::ObjectAction(TGGraphicControl* obj, TObjectAction action)
{
    if (!obj)
        return;
    // A selected object stands for the whole selection, so the action goes to SelectionAction.
    if (m_handle->IndexOf(obj) >= 0) {
        SelectionAction(action);
        return;
    }
    try {
        switch (action) {
        case oaCut:
        case oaCopy:
            if (!ClipboardFileName().isEmpty())
                TGLabelObjectFiler().WriteObject(obj, ClipboardFileName());
            if (action == oaCopy)
                break;
            [[fallthrough]];
        case oaDelete: {
            DocumentChange change(*this, action == oaCut ? QStringLiteral("Cut")
                                                         : QStringLiteral("Delete"));
            change.remove(obj);
            break;
        }
        case oaPaste:
            // Paste does not use obj; it goes through the throttle in SelectionAction.
            SelectionAction(oaPaste);
            break;
        }
    } catch (const EStreamError& e) {
        ReportError(e.message());
    }
}

// --- alignment -----------------------------------------------------------------------------

void TGBasePanel::AlignLeft()
{
    const auto sel = m_handle->SelectedObjects();
    if (sel.isEmpty())
        return;
    DocumentChange change(*this, sel, QStringLiteral("Align Left"));
    // Starting from the page width, the smallest Left wins: Lefts of 30 and 12 put both objects at
    // 12.
    int m = Width();
    for (const TGGraphicControl* o : sel)
        m = std::min(m, o->Left());
    for (TGGraphicControl* o : sel)
        o->SetLeft(m);
}

void TGBasePanel::AlignRight()
{
    const auto sel = m_handle->SelectedObjects();
    if (sel.isEmpty())
        return;
    DocumentChange change(*this, sel, QStringLiteral("Align Right"));
    // Right edges are compared and each object is moved so that its right edge meets the rightmost
    // one. Width 20 at Left 10 and width 40 at Left 50 give m = 90, so the new Lefts are 70 and
    // 50.
    int m = 0;
    for (const TGGraphicControl* o : sel)
        m = std::max(m, o->Left() + o->Width());
    for (TGGraphicControl* o : sel)
        o->SetLeft(m - o->Width());
}

void TGBasePanel::AlignTops()
{
    const auto sel = m_handle->SelectedObjects();
    if (sel.isEmpty())
        return;
    DocumentChange change(*this, sel, QStringLiteral("Align Tops"));
    // Works like AlignLeft, but on Top, starting from the page height.
    int m = Height();
    for (const TGGraphicControl* o : sel)
        m = std::min(m, o->Top());
    for (TGGraphicControl* o : sel)
        o->SetTop(m);
}

void TGBasePanel::AlignBottoms()
{
    const auto sel = m_handle->SelectedObjects();
    if (sel.isEmpty())
        return;
    DocumentChange change(*this, sel, QStringLiteral("Align Bottoms"));
    // Bottom edges: Tops 5 and 30 with heights 10 and 20 give m = 50, so the new Tops are 40 and
    // 30.
    int m = 0;
    for (const TGGraphicControl* o : sel)
        m = std::max(m, o->Top() + o->Height());
    for (TGGraphicControl* o : sel)
        o->SetTop(m - o->Height());
}

// --- locks, selectability, select all, font ------------------------------------------------

void TGBasePanel::LockAll(bool locked)
{
    const auto objects = Objects();
    // Every object joins the step, but only those whose lock differs are set.
    DocumentChange change(*this, objects,
                          locked ? QStringLiteral("Lock All") : QStringLiteral("Unlock All"));
    for (TGGraphicControl* o : objects)
        if (o->Locked() != locked)
            o->SetLocked(locked);
}

void TGBasePanel::MarkAll(bool unselectable)
{
    const auto objects = Objects();
    DocumentChange change(*this, objects,
                          unselectable ? QStringLiteral("Mark All Unselectable")
                                       : QStringLiteral("Mark All Selectable"));
    // Every object is set, with no check of its current state.
    for (TGGraphicControl* o : objects)
        o->SetUnselectable(unselectable);
}

void TGBasePanel::SelectAll()
{
    // The selection is rebuilt from scratch in page order.
    m_handle->ClearSelection();
    const auto objects = Objects();
    for (TGGraphicControl* o : objects)
        m_handle->AddToSelection(o);
}

void TGBasePanel::ChooseFontForSelection()
{
    if (m_handle->Count() == 0)
        return;
    // The dialog always starts from the surface's own font, never from an object's.
    TFont chosen;
    // The dialog edits a separate TFont, so m_font itself is never changed here. A confirmed
    // choice reaches only the selected objects.
    chosen.Assign(m_font);
    // Without a ChooseFontEvent handler, nothing is applied.
    if (ChooseFontEvent && ChooseFontEvent(chosen)) {
        const auto selected = m_handle->SelectedObjects();
        DocumentChange change(*this, selected, QStringLiteral("Font"));
        for (TGGraphicControl* o : selected)
            o->ApplyFont(chosen);
    }
    // The surface repaints even when the dialog was cancelled.
    Invalidate();
}

} // namespace orv
