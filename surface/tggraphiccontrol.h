#pragma once
// The base of every free object placed on a design surface. This file holds what the surface
// core needs of an object: its bounds, its surface and its painting and printing hooks.
#include "surface/report.h"

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>

class QPainter;

namespace orv {

class TGBasePanel;
class TStreamProperties;

class TGGraphicControl : public QObject
{
    Q_OBJECT
public:
    explicit TGGraphicControl(QObject* owner = nullptr);
    ~TGGraphicControl() override;

    // The class name the object stream and the class registry know the object by.
    virtual QByteArray ClassName() const { return QByteArrayLiteral("TGGraphicControl"); }

    // The surface that shows the object (nullptr while it has none). Setting it appends the
    // object as the frontmost child.
    TGBasePanel* Parent() const { return m_parent; }
    void SetParent(TGBasePanel* surface);

    int Left() const { return m_bounds.left(); }
    int Top() const { return m_bounds.top(); }
    int Width() const { return m_bounds.width(); }
    int Height() const { return m_bounds.height(); }
    // Bounds in window pixels at the current zoom.
    QRect BoundsRect() const { return m_bounds; }
    virtual void SetBounds(int left, int top, int width, int height);

    float Zoom() const { return m_zoom; }
    virtual void ApplyZoom(float factor);

    bool Locked() const { return m_locked; }
    bool Unselectable() const { return m_unselectable; }

    virtual void Paint(QPainter& painter);
    virtual void PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches);

    // --- object stream (surface/tggraphiccontrol_stream.cpp) -------------------------------
    // The published properties a record of this object carries. Each object kind overrides it
    // and builds its list on its base class's list (see surface/streamprops.h).
    virtual const TStreamProperties& StreamProperties() const;
    // While loading, setters store values only: no derived state, no repaint, no notice.
    bool Loading() const { return m_loading; }
    void SetLoading(bool v) { m_loading = v; }
    // Runs after an object was read from a stream, or right after the constructor for an
    // object made directly: builds the object's menu.
    virtual void Loaded() {}
    // The platform control's own published values.
    int Cursor() const { return m_cursor; }
    const QString& Hint() const { return m_hint; }
    int Tag() const { return m_tag; }

protected:
    bool m_loading = false;
    int m_cursor = 0; // crDefault
    QString m_hint;
    int m_tag = 0;

    QRect m_bounds;
    float m_zoom = 1.0f;
    bool m_locked = false;
    bool m_unselectable = false;

private:
    friend class TGBasePanel;
    TGBasePanel* m_parent = nullptr;
};

} // namespace orv
