#pragma once
// The design surface: the zoom factor shared with every object, the flags that suspend
// painting and mark printing, the drawing-tool flag, the change notification, the object hit
// test, and on top of that the selection handle, the rubber band, the surface menu, the
// routing of mouse and keys to objects and handle, and the alignment and clipboard commands.
// The surface is a model; a widget (surface/ui) shows it and feeds it input as plain calls in
// window pixels.
#include "core/font.h"
#include "surface/cursors.h"
#include "surface/geometry.h"
#include "surface/report.h"
#include "surface/tggraphiccontrol.h"
#include "surface/tmenu.h"

#include <QAction>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

namespace orv {

class ChangeStep;
class DocumentChange;
class DocumentHistory;
struct ChangeRecording;
class TGGraphicControl;
class TGHandle;
class TPopupMenu;

enum TLabelShapeType : unsigned char { lsRectangle, lsRoundRect, lsEllipse };
enum TGridSize : unsigned char { gs4x4, gs8x8 };
enum TObjectAction : unsigned char { oaCut = 0, oaCopy = 1, oaPaste = 2, oaDelete = 3 };

class TGBasePanel : public QObject
{
    Q_OBJECT
public:
    explicit TGBasePanel(QObject* owner = nullptr);
    ~TGBasePanel() override;

    // The surface's window size in window pixels (the page size times the zoom).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height);

    float Zoom() const { return m_zoom; }
    // Rescales the window and every object to a new zoom factor.
    void SetZoom(float factor);

    bool Zooming = false;
    bool PaintSuspended = false;
    bool Printing = false;
    // Off while the page is drawn into a picture: the selection marks are not part of it.
    bool ShowSelectionMarks = true;
    bool Pointing = true;
    bool DrawOutline = false;

    TLabelShapeType Shape() const { return m_shape; }
    void SetShape(TLabelShapeType v);
    bool ShowGrid() const { return m_showGrid; }
    void SetShowGrid(bool v);
    // Snapping of handle moves and resizes to a grid of 4 or 8 pixels.
    TGridSize GridSize() const { return m_gridSize; }
    void SetGridSize(TGridSize v);
    bool SnapToGrid() const { return m_snapToGrid; }
    void SetSnapToGrid(bool v);

    // The surface's own font: what the "Font" dialog starts from and what new labels get.
    TFont& Font() { return m_font; }
    const TFont& Font() const { return m_font; }

    std::function<void(QRect&)> DroppedObjectEvent;
    std::function<void(QObject* sender)> LabelChangedEvent;
    std::function<void(QObject* sender)> OnDblClick;
    // The platform's input events, raised after the surface's own handling.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
    std::function<void(Qt::KeyboardModifiers, int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
    std::function<void(int key, Qt::KeyboardModifiers)> OnKeyDown;

    // --- view services --------------------------------------------------------------------
    // Shows a menu at a point in window pixels; the widget sets it. The menu's OnPopup has
    // already run.
    std::function<void(TPopupMenu* menu, QPoint at)> PopupMenuEvent;
    // Opens a font dialog on `font`; true when the user confirmed (the widget sets it).
    std::function<bool(TFont& font)> ChooseFontEvent;
    // Shows the message of a failed command (the widget sets it).
    std::function<void(const QString& message)> ErrorEvent;
    void ReportError(const QString& message);
    // The menu shown last (for views and tests); nullptr once it is gone.
    TPopupMenu* LastPopupMenu() const { return m_lastPopup; }
    // Shows a menu at a point of the surface.
    void PopupMenuAt(TPopupMenu* menu, QPoint at);

    // The application cursor; crDefault lets each place show its own.
    TCursor AppCursor() const { return m_appCursor; }
    void SetAppCursor(TCursor c);
    // The cursor to show at the last mouse position.
    TCursor CurrentCursor() const;

    // Page objects in drawing order: the first is the backmost.
    const QList<TGGraphicControl*>& Objects() const { return m_objects; }
    void BringToFront(TGGraphicControl* object);
    void SendToBack(TGGraphicControl* object);
    // The frontmost visible object whose bounds hold the point, or nullptr.
    TGGraphicControl* ObjectAtPoint(int x, int y) const;

    // True when the point lies inside the bounds of a page object (right and bottom excluded).
    bool ObjectAt(int x, int y) const;
    // A setter's notice that the document changed. Within a DocumentChange, or while the
    // history undoes or redoes a step, the step gives the one notice; otherwise the change is
    // one the history does not hold, and LabelChangedEvent is raised (not while zooming).
    void FireLabelChanged();

    // --- the change path (surface/change.h) -----------------------------------------------
    // The document's history; every change a user makes is one step of it.
    DocumentHistory& History() { return *m_history; }
    const DocumentHistory& History() const { return *m_history; }
    // Whether a DocumentChange is open on the surface.
    bool ChangeOpen() const { return !m_openChange.expired(); }
    // True when the document differs from the state last saved or opened: the history is not
    // where it stood then, or something changed that the history does not hold.
    bool Modified() const;
    // The document as it is now counts as saved (after saving or opening it).
    void MarkSaved();
    // Whether a change outside the history happened since the document was last saved.
    bool ChangedOutsideHistory() const { return m_changedOutsideHistory; }
    // The document as bytes, for comparing two states of it (DocumentChange::setChecking):
    // here the objects' records in drawing order; a page adds what it saves besides.
    virtual QByteArray StateForCheck() const;

    // --- selection and objects ------------------------------------------------------------
    TGHandle* SelectionHandle() const { return m_handle.get(); }
    TPopupMenu* SurfaceMenu() const { return m_surfaceMenu; }

    // Puts a freshly created object on the surface at the rectangle (at least 10 x 15).
    void PlaceObject(TGGraphicControl* obj, const QRect& rect);
    // The first of Prefix1 .. Prefix1000 that no component of the surface's owner has.
    QString UniqueObjectName(const QString& prefix) const;
    // The component that owns the surface's objects: the surface's owner, or the surface
    // itself when it has none.
    QObject* ObjectOwner();
    void HookObject(TGGraphicControl* obj);
    void HookAllObjects();
    void DeleteAllObjects();
    // Selects the objects meeting the rectangle; with Shift down, toggles them in the
    // current selection.
    void SelectInRect(const TRect& rect);
    // Toggles a dotted inverted frame on the surface: drawing the same rectangle twice
    // erases it.
    void DrawXorFrame(const TRect& rect);
    // The frames currently drawn, in drawing order.
    const QList<TRect>& XorFrames() const { return m_xorFrames; }

    void ObjectAction(TGGraphicControl* obj, TObjectAction action);
    void SelectionAction(TObjectAction action);

    void AlignLeft();
    void AlignRight();
    void AlignTops();
    void AlignBottoms();
    void ChooseFontForSelection();
    void LockAll(bool locked);
    void MarkAll(bool unselectable);
    void SelectAll();

    // The folder of the clipboard file "Clipbrd.tmp" and of "TempFile.tmp", both removed when
    // the surface goes. Empty: no clipboard file.
    QString FileFolder() const { return m_fileFolder; }
    void SetFileFolder(const QString& folder);
    QString ClipboardFileName() const;
    QString TempFileName() const;

    bool RubberBanding() const { return m_rubberBanding; }
    TRect RubberBand() const { return m_rubberBand; }
    quint32 LastPasteTick() const { return m_lastPasteTick; }

    // --- input, in window pixels ----------------------------------------------------------
    // A press, move or release goes to whatever holds the mouse: the handle when it captured
    // it, else what lay under the press until the release, else what is under the point.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    // A double-click press (instead of the second press of a click).
    void DoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void MouseLeave();
    // The mouse was taken away during a press (a menu that opened holds it): the buttons held
    // are released elsewhere, so the press ends here without its release.
    void MouseTakenAway();
    void KeyDown(int key, Qt::KeyboardModifiers mods);
    void KeyUp(int key, Qt::KeyboardModifiers mods);
    // Whether the selection handle has the keyboard focus (otherwise the surface has it).
    bool HandleFocused() const;
    // The modifier keys of the input being handled.
    Qt::KeyboardModifiers CurrentModifiers() const { return m_mods; }
    // The last mouse position in window pixels.
    QPoint MousePos() const { return m_mousePos; }

    virtual void CreateObjectForTool(QRect& rect);
    virtual void ObjectMouseDown(TGGraphicControl* sender, Qt::MouseButton button,
                                 Qt::KeyboardModifiers shift, int x, int y);
    // The platform's click: a left press and release on the surface itself.
    virtual void Click(int x, int y);
    // Whether a double-click on the surface raises OnDblClick; when false it counts as a
    // second press.
    virtual bool WantsDoubleClicks() const { return true; }
    // Prints every page object, back to front.
    virtual void PrintObjects(TBaseReport* report, double offsetXInches,
                              double offsetYInches) const;

    // Paints what the surface shows below its objects; the base paints the objects
    // (PaintObjects). The calendar page paints itself and then its objects.
    virtual void Paint(QPainter& painter);
    // Everything the view shows: Paint, then the selection marks and the dotted frames.
    void PaintSurface(QPainter& painter);
    // Asks the view to repaint.
    void Invalidate();

    // The surface's answer to a refit request of an object.
    void RefitHandle();

    // --- input handlers the objects and the handle are hooked to --------------------------
    // The surface's own handling of the mouse on the empty page (window pixels).
    void SurfaceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void SurfaceMouseMove(Qt::KeyboardModifiers mods, int x, int y);
    void SurfaceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    // The surface's key handling (Ctrl+C, Ctrl+V, Ctrl+X, Delete), then OnKeyDown.
    void SurfaceKeyDown(int key, Qt::KeyboardModifiers mods);
    // Double-click on an object or on the handle (sender).
    void ObjectDblClick(QObject* sender);
    // Delivers a press or release to what lies under the point, leaving out the handle.
    void ForwardMouse(bool press, Qt::MouseButton button, int x, int y);

signals:
    // Once after every recorded change, undo and redo.
    void documentChanged();
    void repaintRequested();
    void sizeChanged(int width, int height);
    void objectsChanged();
    void cursorChanged();

protected:
    // After SetZoom rescaled the window and the objects, before the repaint.
    virtual void zoomChanged() {}
    virtual void objectAdded(TGGraphicControl*) {}
    virtual void objectRemoved(TGGraphicControl*) {}
    void PaintObjects(QPainter& painter);

private:
    friend class TGGraphicControl;
    friend class TGHandle;
    friend class ChangeStep;
    friend class DocumentChange;
    // Used by the change path only: taking an object off the page and putting it back keep
    // the object alive and owned by a history step in between.
    void TakeObjectOff(TGGraphicControl* object);
    void PutObjectBack(TGGraphicControl* object, QObject* owner);
    // Puts the objects in this drawing order (objects not named keep their order after them).
    void SetObjectOrder(const QList<TGGraphicControl*>& order);
    // After a change was recorded (changed: something was), undone or redone: the selection
    // handle follows its objects, the view repaints and the change is announced once.
    void DocumentChangeDone(bool changed = true);

    enum class Target { None, Surface, Handle, Object };
    void attach(TGGraphicControl* object);
    void detach(TGGraphicControl* object);
    void buildSurfaceMenu();
    void surfaceMenuPopup();
    void freeObject(TGGraphicControl* object);
    void applyGridToHandle();
    Target targetAt(int x, int y, TGGraphicControl** object) const;
    Target pressTarget(int x, int y, TGGraphicControl** object, bool fresh);
    void trackHover(int x, int y);
    void pressOn(Target target, TGGraphicControl* object, Qt::MouseButton button,
                 Qt::KeyboardModifiers mods, int x, int y, bool doubleClick);
    void releaseOn(Target target, TGGraphicControl* object, Qt::MouseButton button,
                   Qt::KeyboardModifiers mods, int x, int y);
    void moveOn(Target target, TGGraphicControl* object, Qt::MouseButtons buttons,
                Qt::KeyboardModifiers mods, int x, int y);
    void objectMouseMove(TGGraphicControl* sender, Qt::KeyboardModifiers mods, int x, int y);
    void objectMouseUp(TGGraphicControl* sender, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                       int x, int y);
    void handleMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    // Called by the handle.
    void captureMouseForHandle(bool capture);
    void focusHandle(bool focus);

    QList<TGGraphicControl*> m_objects;
    std::unique_ptr<DocumentHistory> m_history;
    std::weak_ptr<ChangeRecording> m_openChange;
    bool m_changedOutsideHistory = false;
    // While a committed change is checked by undoing and redoing it: no notices.
    bool m_checkingChange = false;
    int m_width = 0;
    int m_height = 0;
    float m_zoom = 1.0f;
    TLabelShapeType m_shape = lsRoundRect;
    TGridSize m_gridSize = gs4x4;
    bool m_showGrid = false;
    bool m_snapToGrid = false;
    TFont m_font;

    std::unique_ptr<TGHandle> m_handle;
    TPopupMenu* m_surfaceMenu = nullptr;
    // The surface menu's items whose state its popup sets.
    QList<QAction*> m_selectionActions;
    QList<QAction*> m_objectActions;
    QAction* m_pasteAction = nullptr;
    QPointer<TPopupMenu> m_lastPopup;
    TCursor m_appCursor = crDefault;
    bool m_rubberBanding = false;
    TRect m_rubberBand;
    quint32 m_lastPasteTick = 0;
    QString m_fileFolder;
    QList<TRect> m_xorFrames;

    // Input state.
    Qt::KeyboardModifiers m_mods;
    QPoint m_mousePos{-1, -1};
    Qt::MouseButtons m_buttons;
    bool m_handleCapture = false;
    Target m_pressTarget = Target::None;
    QPointer<TGGraphicControl> m_pressObject;
    bool m_surfaceClicked = false;
    Target m_hoverTarget = Target::None;
    QPointer<TGGraphicControl> m_hoverObject;
    bool m_handleFocused = false;
};

} // namespace orv
