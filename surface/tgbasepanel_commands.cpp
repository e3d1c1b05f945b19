// The surface menu and its commands: z-order, clipboard, delete, alignment, centring, locks,
// selectability, select all and font.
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

void TGBasePanel::buildSurfaceMenu()
{
    m_surfaceMenu = new TPopupMenu(this);
    TPopupMenu* m = m_surfaceMenu;
    TGHandle* h = m_handle.get();
    m->Add(QStringLiteral("Bring To Front"), [this, h] {
        if (h->Count() == 0)
            return;
        h->BringSelectionToFront();
        FireLabelChanged();
    });
    m->Add(QStringLiteral("Send To Back"), [this, h] {
        if (h->Count() == 0)
            return;
        h->SendSelectionToBack();
        h->ClearSelection();
        FireLabelChanged();
    });
    m->AddSeparator();
    m->Add(QStringLiteral("Cut"), [this] { SelectionAction(oaCut); });
    m->Add(QStringLiteral("Copy"), [this] { SelectionAction(oaCopy); });
    m->Add(QStringLiteral("Paste"), [this] { SelectionAction(oaPaste); });
    m->AddSeparator();
    m->Add(QStringLiteral("Delete"), [this] { SelectionAction(oaDelete); });
    m->AddSeparator();
    m->Add(QStringLiteral("Align Left"), [this] { AlignLeft(); });
    m->Add(QStringLiteral("Align Right"), [this] { AlignRight(); });
    m->Add(QStringLiteral("Align Tops"), [this] { AlignTops(); });
    m->Add(QStringLiteral("Align Bottoms"), [this] { AlignBottoms(); });
    m->AddSeparator();
    m->Add(QStringLiteral("Center Vertically"), [this, h] {
        const auto selected = h->SelectedObjects();
        for (TGGraphicControl* o : selected)
            if (h->IndexOf(o) >= 0)
                o->CenterVertically();
        Invalidate();
    });
    m->Add(QStringLiteral("Center Horizontally"), [this, h] {
        const auto selected = h->SelectedObjects();
        for (TGGraphicControl* o : selected)
            if (h->IndexOf(o) >= 0)
                o->CenterHorizontally();
        Invalidate();
    });
    m->AddSeparator();
    m->Add(QStringLiteral("Lock All"), [this] { LockAll(true); });
    m->Add(QStringLiteral("Unlock All"), [this] { LockAll(false); });
    m->AddSeparator();
    m->Add(QStringLiteral("Mark All Selectable"), [this] { MarkAll(false); });
    m->Add(QStringLiteral("Mark All Unselectable"), [this] { MarkAll(true); });
    m->Add(QStringLiteral("Select All"), [this] { SelectAll(); });
    m->AddSeparator();
    m->Add(QStringLiteral("Font"), [this] { ChooseFontForSelection(); });
    m->OnPopup = [this] { surfaceMenuPopup(); };
}

void TGBasePanel::surfaceMenuPopup()
{
    const bool selected = m_handle->Count() > 0;
    const bool anyObject = !m_objects.isEmpty();
    const QString clip = ClipboardFileName();
    const bool canPaste = !clip.isEmpty() && QFile::exists(clip);
    for (int i = 0; i < m_surfaceMenu->Count(); ++i) {
        TMenuItem* item = m_surfaceMenu->Items(i);
        const QString& c = item->Caption;
        if (item->IsSeparator())
            continue;
        if (c == QLatin1String("Paste"))
            item->Enabled = canPaste;
        else if (c == QLatin1String("Lock All") || c == QLatin1String("Unlock All"))
            item->Enabled = anyObject;
        else if (c == QLatin1String("Mark All Selectable") ||
                 c == QLatin1String("Mark All Unselectable") || c == QLatin1String("Select All"))
            item->Enabled = true;
        else
            item->Enabled = selected;
    }
}

// --- clipboard and delete ------------------------------------------------------------------

void TGBasePanel::SelectionAction(TObjectAction action)
{
    try {
        switch (action) {
        case oaCut:
        case oaCopy:
            if (!ClipboardFileName().isEmpty())
                TGLabelObjectFiler().WriteSelection(m_handle->SelectedObjects(),
                                                    ClipboardFileName());
            if (action == oaCopy)
                break;
            [[fallthrough]];
        case oaDelete: {
            const auto selected = m_handle->SelectedObjects();
            for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
                if (!m_objects.contains(*it))
                    continue;
                m_handle->RemoveFromSelection(*it);
                freeObject(*it);
                FireLabelChanged();
            }
            break;
        }
        case oaPaste: {
            const quint32 now = TickCount();
            if (m_lastPasteTick == 0)
                m_lastPasteTick = now;
            else if (now - m_lastPasteTick < 1000)
                return;
            const QString clip = ClipboardFileName();
            if (clip.isEmpty() || !QFile::exists(clip))
                return;
            try {
                TGLabelObjectFiler().ReadObjects(ObjectOwner(), this, clip);
            } catch (...) {
                // Objects read before the error are complete; they stay and get hooked.
                HookAllObjects();
                m_lastPasteTick = TickCount();
                throw;
            }
            HookAllObjects();
            FireLabelChanged();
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
    if (m_handle->IndexOf(obj) >= 0) {
        SelectionAction(action);
        return;
    }
    try {
        switch (action) {
        case oaCut:
            if (!ClipboardFileName().isEmpty())
                TGLabelObjectFiler().WriteObject(obj, ClipboardFileName());
            FireLabelChanged();
            freeObject(obj);
            break;
        case oaCopy:
            if (!ClipboardFileName().isEmpty())
                TGLabelObjectFiler().WriteObject(obj, ClipboardFileName());
            break;
        case oaDelete:
            FireLabelChanged();
            freeObject(obj);
            break;
        case oaPaste:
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
    FireLabelChanged();
    int m = m_width;
    for (const TGGraphicControl* o : sel)
        m = std::min(m, o->Left());
    for (TGGraphicControl* o : sel)
        o->SetLeft(m);
    Invalidate();
}

void TGBasePanel::AlignRight()
{
    const auto sel = m_handle->SelectedObjects();
    if (sel.isEmpty())
        return;
    FireLabelChanged();
    int m = 0;
    for (const TGGraphicControl* o : sel)
        m = std::max(m, o->Left() + o->Width());
    for (TGGraphicControl* o : sel)
        o->SetLeft(m - o->Width());
    Invalidate();
}

void TGBasePanel::AlignTops()
{
    const auto sel = m_handle->SelectedObjects();
    if (sel.isEmpty())
        return;
    FireLabelChanged();
    int m = m_height;
    for (const TGGraphicControl* o : sel)
        m = std::min(m, o->Top());
    for (TGGraphicControl* o : sel)
        o->SetTop(m);
    Invalidate();
}

void TGBasePanel::AlignBottoms()
{
    const auto sel = m_handle->SelectedObjects();
    if (sel.isEmpty())
        return;
    FireLabelChanged();
    int m = 0;
    for (const TGGraphicControl* o : sel)
        m = std::max(m, o->Top() + o->Height());
    for (TGGraphicControl* o : sel)
        o->SetTop(m - o->Height());
    Invalidate();
}

// --- locks, selectability, select all, font ------------------------------------------------

void TGBasePanel::LockAll(bool locked)
{
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        if (o->Locked() != locked)
            o->SetLocked(locked);
}

void TGBasePanel::MarkAll(bool unselectable)
{
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        o->SetUnselectable(unselectable);
}

void TGBasePanel::SelectAll()
{
    m_handle->ClearSelection();
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        m_handle->AddToSelection(o);
}

void TGBasePanel::ChooseFontForSelection()
{
    if (m_handle->Count() == 0)
        return;
    // The dialog always starts from the surface's own font, never from an object's.
    TFont chosen;
    chosen.Assign(m_font);
    if (ChooseFontEvent && ChooseFontEvent(chosen)) {
        const auto selected = m_handle->SelectedObjects();
        for (TGGraphicControl* o : selected)
            o->ApplyFont(chosen);
    }
    Invalidate();
}

} // namespace orv
