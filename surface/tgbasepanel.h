#pragma once
// The design surface: the editor of a page document (surface/pagedocument.h), with the
// selection handle, the rubber band and the dotted frames, the surface menu, the routing of
// mouse and keys to objects and handle, the cursors, and the alignment, lock and clipboard
// commands. The surface is a model; a widget (surface/ui) shows it and feeds it input as
// plain calls in window pixels.
#include "core/font.h"
#include "surface/cursors.h"
#include "surface/geometry.h"
#include "surface/pagedocument.h"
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

class TGGraphicControl;
class TGHandle;
class TPopupMenu;

enum TLabelShapeType : unsigned char { lsRectangle, lsRoundRect, lsEllipse };
enum TGridSize : unsigned char { gs4x4, gs8x8 };
enum TObjectAction : unsigned char { oaCut = 0, oaCopy = 1, oaPaste = 2, oaDelete = 3 };

// The surface is built on its document for now: every call of the document stays a call of
// the surface, and the surface answers the document's hooks (selection, press, refit).
class TGBasePanel : public PageDocument
{
    Q_OBJECT
public:
    explicit TGBasePanel(QObject* owner = nullptr);
    ~TGBasePanel() override;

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

    // --- selection and objects ------------------------------------------------------------
    TGHandle* SelectionHandle() const { return m_handle.get(); }
    TPopupMenu* SurfaceMenu() const { return m_surfaceMenu; }

    // Puts a freshly created object on the surface at the rectangle (at least 10 x 15).
    void PlaceObject(TGGraphicControl* obj, const QRect& rect);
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
    // Everything the view shows: the document (Paint), then the selection marks and the
    // dotted frames.
    void PaintSurface(QPainter& painter);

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
    void cursorChanged();

protected:
    // The document's hooks: the handle fits the rescaled objects and follows undo and redo,
    // an object leaving the page leaves the selection and the press, and an object the
    // history puts back takes the mouse again.
    void objectsRescaled() override;
    void objectLeaving(TGGraphicControl* object) override;
    void objectPutBack(TGGraphicControl* object) override;
    void changeApplied() override;

private:
    friend class TGGraphicControl;
    friend class TGHandle;

    enum class Target { None, Surface, Handle, Object };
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
