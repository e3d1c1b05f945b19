#pragma once
// The base of every free object placed on a design surface: its bounds (kept at zoom 1.0 and
// derived for the current zoom), its surface, its flags, its context menu, its selection
// marks and the protocol every object kind implements. An object belongs to a page document
// (surface/pagedocument.h) and reaches the surface that edits it through the document.
#include "core/font.h"
#include "surface/geometry.h"
#include "surface/report.h"

#include <QAction>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;

namespace orv {

class PageDocument;
class TGBasePanel;
class TPopupMenu;
class TStreamProperties;
class TStreamWriter;

class TGGraphicControl : public QObject
{
    Q_OBJECT
public:
    explicit TGGraphicControl(QObject* owner = nullptr);
    ~TGGraphicControl() override;

    // The class name the object stream and the class registry know the object by.
    virtual QByteArray ClassName() const { return QByteArrayLiteral("TGGraphicControl"); }

    // The document that holds the object (nullptr while it has none). Setting it appends the
    // object as the frontmost child.
    PageDocument* Parent() const { return m_parent; }
    void SetParent(PageDocument* document);
    // The surface that edits the object's document; nullptr when the document has none.
    TGBasePanel* Surface() const;
    // The component that owns (and frees) the object.
    QObject* Owner() const { return parent(); }
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    // Bounds in window pixels at the current zoom.
    int Left() const { return m_bounds.left(); }
    int Top() const { return m_bounds.top(); }
    int Width() const { return m_bounds.width(); }
    int Height() const { return m_bounds.height(); }
    QRect BoundsRect() const { return m_bounds; }
    // Moves or resizes the object in window pixels; reports the change (BoundsChanged)
    // unless the object is loading.
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    // The bounds at zoom 1.0, from which every zoomed bounds is derived, so that zooming out
    // and back in never moves or resizes anything.
    QRect UnzoomedBounds() const;

    bool Visible() const { return m_visible; }
    void SetVisible(bool v);

    // The zoom factor the bounds are expressed in.
    float Zoom() const { return m_zoom; }
    // Tells the object that its current bounds are expressed in this zoom (the surface does
    // this when it places or hooks an object); nothing moves.
    void SetZoomValue(float factor);
    // Called by SetZoomValue once the object has its new zoom: a kind that derives state
    // from the zoom (a layout at the zoomed font size) derives it again.
    virtual void ZoomValueChanged() {}
    // Rescales the bounds to a new zoom factor.
    virtual void ApplyZoom(float factor);

    bool Locked() const { return m_locked; }
    void SetLocked(bool v);
    bool Unselectable() const { return m_unselectable; }
    void SetUnselectable(bool v);

    // --- protocol of the object kinds -----------------------------------------------------
    // After every change of position or size, and after ApplyZoom.
    virtual void BoundsChanged();
    // Just before the object's menu opens.
    virtual void PopupOpening() {}
    // The surface's "Font" command, once for each selected object.
    virtual void ApplyFont(const TFont& font);
    // The surface's PrintObjects, once per object, bottom to top.
    virtual void PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches);
    // Draws only the selection marks; object kinds paint their content and then call
    // DrawHandles.
    virtual void Paint(QPainter& painter);

    // Placing with a drawing tool: the surface's tool placement runs these around
    // PlaceObject and the return to the selection tool. The base places the object only.
    virtual void PrepareToolObject(TGBasePanel& surface);
    virtual void FinishToolObject() {}
    virtual void EditNewObject() {}

    // Tells the surface that something the user sees changed (not while printing).
    void NotifyChanged();
    // Asks the surface to re-fit the selection handle once pending events run.
    void RequestHandleRefit();
    // The selection marks: eight 5 x 5 squares when the object is the only one selected,
    // four corner squares in the secondary colour when several are.
    void DrawHandles(QPainter& painter);
    void CenterVertically();
    void CenterHorizontally();
    // The "Clone" command: a copy 25 pixels lower, in front, taking the source's place in
    // the selection.
    void Clone();

    // Builds the object's context menu. Object kinds extend it to append their own items;
    // every command of the menu is recorded as one step named by its caption.
    virtual void Loaded();
    // Records every command of a menu of the object as one step of the document's history,
    // named `text` (empty: by the command's caption). Loaded does it for the object menu;
    // kinds do it for submenus they add.
    void RecordCommands(TPopupMenu* menu, const QString& text = QString());
    TPopupMenu* ObjectMenu() const { return m_objectMenu; }
    QAction* LockedMenuItem() const { return m_lockedMenuItem; }

    // Run on double-click with the surface as sender (the rich text object assigns it).
    std::function<void(QObject* sender)> OnEdit;

    // The bounds last seen by BoundsChanged (Left, Top, Right, Bottom); all zero at first.
    TRect LastBounds() const { return m_lastBounds; }

    // True once the surface attached its mouse handlers (HookObject).
    bool Hooked() const { return m_hooked; }

    // --- object stream (surface/tggraphiccontrol_stream.cpp) -------------------------------
    // The published properties a record of this object carries. Each object kind overrides it
    // and builds its list on its base class's list (see surface/streamprops.h).
    virtual const TStreamProperties& StreamProperties() const;
    // While loading, setters store values only: no derived state, no repaint, no notice.
    bool Loading() const { return m_loading; }
    void SetLoading(bool v) { m_loading = v; }
    // True while RestoreState derives the bounds at the current zoom from a record (an undo,
    // a redo): the object takes the state as it was, it does not lay itself out anew.
    bool Restoring() const { return m_restoring; }
    // The object's state for the history: its class, its name and every stream property,
    // with the bounds at zoom 1.0. Throws EStreamError when a value cannot be written.
    QByteArray StateRecord() const;
    // The object's document record (WriteComponent) with the bounds at zoom 1.0.
    void WriteRecordAtZoomOne(TStreamWriter& writer) const;
    // Puts back a state StateRecord wrote, at the current zoom, then runs StateRestored.
    // Throws EStreamError on a record of another class or a damaged one.
    void RestoreState(const QByteArray& record);
    // After RestoreState: object kinds recompute what they derive from their stream
    // properties. The base updates the menu marks and leaves the selection when the object
    // became unselectable.
    virtual void StateRestored();

    // The platform control's own published values.
    int Cursor() const { return m_cursor; }
    void SetCursor(int v) { m_cursor = v; }
    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& v) { m_hint = v; }
    int Tag() const { return m_tag; }
    void SetTag(int v) { m_tag = v; }

protected:
    // Repaints the surface showing the object.
    void Invalidate();

    bool m_loading = false;
    bool m_restoring = false;
    int m_cursor = 0; // crDefault
    QString m_hint;
    int m_tag = 0;

    // Bounds at the current zoom. Code that stores into it directly (the stream while
    // loading) is fine: the zoom-1.0 bounds follow it on the next zoom change.
    QRect m_bounds;
    float m_zoom = 1.0f;
    bool m_locked = false;
    bool m_unselectable = false;

private:
    friend class PageDocument;
    friend class TGBasePanel;
    // Takes over every edge of m_bounds that changed since the zoomed bounds were last
    // derived into the zoom-1.0 bounds; edges left alone keep their exact zoom-1.0 value.
    void syncUnzoomed() const;
    // The bounds the stream properties write: the zoom-1.0 bounds while StateRecord writes.
    QRect streamBounds() const { return m_recordAtZoomOne ? UnzoomedBounds() : m_bounds; }

    PageDocument* m_parent = nullptr;
    bool m_visible = true;
    bool m_hooked = false;
    bool m_boundsGuard = false;
    TRect m_lastBounds;
    TPopupMenu* m_objectMenu = nullptr;
    QAction* m_lockedMenuItem = nullptr;
    // Zoom-1.0 bounds and the zoomed bounds they were last derived into.
    mutable int m_base[4] = {0, 0, 0, 0};
    mutable int m_derived[4] = {0, 0, 0, 0};
    mutable bool m_recordAtZoomOne = false;
};

} // namespace orv
