#pragma once
// What the page keeps between paintings: the images of its month grids (the main grid and
// every mini calendar, keyed by everything the drawing reads) and the images of its notes.
// A kept month grid is drawn at the origin of its own image and copied 1:1 into place, so a
// repaint of an unchanged page copies pixels instead of shaping hundreds of short texts again.
#include "calendar/caltypes.h"
#include "calendar/celltext.h"

#include <QHash>
#include <QImage>

class QPainter;

namespace orv {

class GridImageCache
{
public:
    void SetEnabled(bool on);
    bool Enabled() const { return m_enabled; }

    // DrawMonthGrid through a kept image when the painter copies images 1:1.
    void DrawMonthGrid(QPainter& canvas, const TCalDrawInfo& info, const QString& userTitle);

    void BeginPaint();
    void EndPaint();
    void Clear();
    int Count() const { return int(m_entries.size()); }
    int Renders() const { return m_renders; }
    void SetBudget(qint64 bytes) { m_budget = bytes; }

private:
    struct Entry
    {
        QImage image;
        quint64 used = 0;
    };

    QHash<QByteArray, Entry> m_entries;
    bool m_enabled = true;
    quint64 m_generation = 0;
    qint64 m_bytes = 0;
    qint64 m_budget = 96 * 1024 * 1024;
    int m_renders = 0;
};

// Everything a page keeps between paintings.
struct PageDrawCache
{
    GridImageCache grids;
    CellTextCache notes;

    void SetEnabled(bool on)
    {
        grids.SetEnabled(on);
        notes.SetEnabled(on);
    }
    void Clear()
    {
        grids.Clear();
        notes.Clear();
    }
};

} // namespace orv
