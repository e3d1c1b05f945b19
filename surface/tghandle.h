#pragma once
// The selection of a design surface, made visible and touchable: the ordered list of selected
// objects and a frame laid over their bounding box that takes the mouse there. It moves and
// resizes the selected objects with the mouse (optionally snapping to a grid), nudges them
// with the arrow keys, draws the selection marks and shows the right context menu. Time is
// read through TickCount so tests can control the 10 ms and 150 ms thresholds.
#include "core/colors.h"
#include "surface/cursors.h"
#include "surface/geometry.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>

class QPainter;

namespace orv {

class TGBasePanel;
class TGGraphicControl;
class TPopupMenu;

class TGHandle : public QObject
{
    Q_OBJECT
public:
    explicit TGHandle(TGBasePanel* surface);
    ~TGHandle() override;

    TGBasePanel* Surface() const { return m_surface; }

    // Window geometry in surface pixels.
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    QRect BoundsRect() const { return QRect(m_left, m_top, m_width, m_height); }
    // Moves the handle and with it every unlocked selected object: each gets the handle's
    // change of position added to its position and its change of size added to its size.
    void SetBounds(int left, int top, int width, int height);
    // Moves the handle alone.
    void SetHandleBounds(int left, int top, int width, int height);

    bool Visible() const { return m_visible; }
    bool Enabled() const { return m_enabled; }

    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    TColor SecondaryColor() const { return m_secondaryColor; }
    void SetSecondaryColor(TColor c);

    // Snapping steps (1 to 32); 1 means no snapping.
    int GridX() const { return m_gridX; }
    void SetGridX(int v);
    int GridY() const { return m_gridY; }
    void SetGridY(int v);
    bool SnapToGrid() const { return m_gridX > 1 || m_gridY > 1; }
    void SetSnapToGrid(bool v);

    // --- the selection --------------------------------------------------------------------
    int Count() const { return int(m_selected.size()); }
    TGGraphicControl* Items(int i) const;
    int IndexOf(const TGGraphicControl* obj) const;
    const QList<TGGraphicControl*>& SelectedObjects() const { return m_selected; }
    void AddToSelection(TGGraphicControl* obj);
    void RemoveFromSelection(TGGraphicControl* obj);
    void ClearSelection();
    // Lays the handle around the selection again (after objects moved or resized).
    void FitToSelection();
    void BringSelectionToFront();
    void SendSelectionToBack();

    // Whether a point in surface pixels lies on a selected object grown by 2 pixels.
    bool HitTestSelected(QPoint p) const;
    TGGraphicControl* SelectedAt(QPoint p) const;

    // The handle rectangle (Left, Top, Width, Height) a drag to (x, y) in handle pixels
    // gives, from DragStart and DragZone, snapped to the grid.
    QRect ComputeDragRect(int x, int y) const;
    // Erases the drag outline and, when show is set, draws the one of a drag to (x, y).
    void UpdateDragFrame(int x, int y, bool show);

    // --- input, in handle pixels ----------------------------------------------------------
    void MousePress(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int x, int y);
    void MouseRelease(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void DoubleClick();
    void MouseLeave();
    void KeyPress(int key, Qt::KeyboardModifiers mods);
    void KeyRelease(int key, Qt::KeyboardModifiers mods);

    // Draws the marks of every selected object.
    void Paint(QPainter& painter);

    // The surface menu, shown on a right press that is not for one selected object.
    TPopupMenu* HandleMenu = nullptr;

    // State of a press and a drag.
    quint32 MouseDownTick = 0;
    QPoint DragStart;
    int DragZone = 0;
    bool Dragging = false;
    bool KeyMoving = false;
    TRect KeyFrame;
    // The handle rectangle whose outline is drawn; all zero when none is.
    QRect DragFrame{0, 0, 0, 0};
    bool JustDoubleClicked = false;
    // The handle's own cursor (the grip under the mouse).
    TCursor Cursor = crDefault;

    // Events the surface connects (positions in handle pixels).
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
    std::function<void(Qt::KeyboardModifiers, int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
    std::function<void(QObject* sender)> OnDblClick;
    std::function<void(int key, Qt::KeyboardModifiers)> OnKeyDown;

    // The grip zone (0 to 8) of a point in handle pixels for a handle of size w x h.
    static int ZoneAt(int x, int y, int w, int h);
    static TCursor ZoneCursor(int zone);

private:
    void show(bool visible);
    void clampToSurface(int& x, int& y) const;
    void dropDragFrame();
    void dropKeyFrame();
    void drawKeyFrame();
    void invalidate();

    TGBasePanel* m_surface;
    QList<TGGraphicControl*> m_selected;
    int m_left = 0;
    int m_top = 0;
    int m_width = 24;
    int m_height = 24;
    bool m_visible = false;
    bool m_enabled = false;
    TColor m_color = clBlack;
    TColor m_secondaryColor = RGBColor(0x80, 0x80, 0x80);
    int m_gridX = 1;
    int m_gridY = 1;
    int m_rememberedX = 8;
    int m_rememberedY = 8;
    bool m_keyFrameShown = false;
};

} // namespace orv
