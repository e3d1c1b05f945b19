#pragma once
// The design surface core: the zoom factor shared with every object, the flags that suspend
// painting and mark printing, the drawing-tool flag, the change notification and the object
// hit test. The surface is a model; a widget (surface/ui) shows it and feeds it input.
#include "surface/report.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <functional>

class QPainter;

namespace orv {

class TGGraphicControl;

enum TLabelShapeType : unsigned char { lsRectangle, lsRoundRect, lsEllipse };
enum TGridSize : unsigned char { gs4x4, gs8x8 };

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
    bool Pointing = true;
    bool DrawOutline = false;
    TLabelShapeType Shape = lsRoundRect;
    TGridSize GridSize = gs4x4;
    bool ShowGrid = false;
    bool SnapToGrid = false;

    std::function<void(QRect&)> DroppedObjectEvent;
    std::function<void(QObject* sender)> LabelChangedEvent;
    std::function<void(QObject* sender)> OnDblClick;

    // Page objects in drawing order: the first is the backmost.
    const QList<TGGraphicControl*>& Objects() const { return m_objects; }
    void BringToFront(TGGraphicControl* object);
    void SendToBack(TGGraphicControl* object);

    // True when the point lies inside the bounds of a page object (right and bottom excluded).
    bool ObjectAt(int x, int y) const;
    // Raises LabelChangedEvent unless the surface is zooming.
    void FireLabelChanged();

    virtual void CreateObjectForTool(QRect& rect);
    virtual void ObjectMouseDown(TGGraphicControl* sender, Qt::MouseButton button,
                                 Qt::KeyboardModifiers shift, int x, int y);
    // Prints every page object, back to front.
    virtual void PrintObjects(TBaseReport* report, double offsetXInches, double offsetYInches);

    // Paints the surface and its objects in window pixels.
    virtual void Paint(QPainter& painter);
    // Asks the view to repaint.
    void Invalidate();

    // Lets queued events run (the surface's "process pending messages").
    static void ProcessPendingEvents();

signals:
    void repaintRequested();
    void sizeChanged(int width, int height);
    void objectsChanged();

protected:
    virtual void objectAdded(TGGraphicControl*) {}
    virtual void objectRemoved(TGGraphicControl*) {}

private:
    friend class TGGraphicControl;
    void attach(TGGraphicControl* object);
    void detach(TGGraphicControl* object);

    QList<TGGraphicControl*> m_objects;
    int m_width = 0;
    int m_height = 0;
    float m_zoom = 1.0f;
};

} // namespace orv
