#pragma once
// The rich text notes of the day cells. A note is laid out and painted word-wrapped into an
// opaque white image as wide and high as the cell's text area, at the page zoom; the image is
// kept, keyed by the note's RTF bytes, the size, the zoom and the device pixel ratio, so that a
// repaint of an unchanged page only copies pixels. The kept image is the very image a fresh
// painting would produce.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTextCharFormat>
#include <functional>

class QPainter;

namespace orv {

// Paints the RTF `rtf` word-wrapped into `rect` at zoomPercent (100 = natural size), leaving
// the background as the painter has it.
using NoteRenderer = std::function<void(QPainter& painter, const QByteArray& rtf, const QRect& rect,
                                        int zoomPercent)>;

// The rich text engine's renderer.
NoteRenderer DefaultNoteRenderer();

// A note with lines of text added, as the fill command adds them through the cell's editor:
// each at the end as a paragraph of its own, in the format the note starts with
// (`emptyNoteFormat` for an empty note). A line the note already holds as a paragraph is not
// added again. A note that cannot be read is returned as it is.
QByteArray AppendNoteLines(const QByteArray& rtf, const QStringList& lines,
                           const QTextCharFormat& emptyNoteFormat);

// An image of size × dpr device pixels (rounded up) carrying that device pixel ratio, white,
// with the note painted into (0, 0, size).
QImage RenderNote(const NoteRenderer& renderer, const QByteArray& rtf, QSize size, int zoomPercent,
                  qreal dpr);

// The device pixel ratio images for this painter are drawn at (1.5 on a screen scaled by
// 150 %), or 0 when a kept image could not be copied pixel for pixel (a scaling or fractional
// transform).
qreal BlitRatio(const QPainter& painter);

class CellTextCache
{
public:
    explicit CellTextCache(NoteRenderer renderer = DefaultNoteRenderer());

    // Replaces the renderer; kept images are dropped.
    void SetRenderer(NoteRenderer renderer);

    // Without the cache every note is rendered afresh at every painting.
    void SetEnabled(bool on);
    bool Enabled() const { return m_enabled; }

    // Paints the note with its top-left corner at `at`, `size` logical pixels large.
    void Draw(QPainter& canvas, const QPoint& at, const QByteArray& rtf, QSize size,
              int zoomPercent);

    // Brackets one painting of a page: notes not used by the last painting are dropped when
    // the images kept pass the memory budget.
    void BeginPaint();
    void EndPaint();

    void Clear();
    int Count() const { return int(m_entries.size()); }
    qint64 Bytes() const { return m_bytes; }
    // How many notes were rendered (not copied) so far.
    int Renders() const { return m_renders; }
    void SetBudget(qint64 bytes) { m_budget = bytes; }

private:
    struct Key
    {
        QByteArray rtf;
        int width = 0;
        int height = 0;
        int zoom = 0;
        qreal dpr = 1;
        bool operator==(const Key& o) const
        {
            return width == o.width && height == o.height && zoom == o.zoom && dpr == o.dpr &&
                   rtf == o.rtf;
        }
    };
    friend size_t qHash(const Key& k, size_t seed) noexcept
    {
        return qHashMulti(seed, k.rtf, k.width, k.height, k.zoom, k.dpr);
    }
    struct Entry
    {
        QImage image;
        quint64 used = 0;
    };

    NoteRenderer m_renderer;
    QHash<Key, Entry> m_entries;
    bool m_enabled = true;
    quint64 m_generation = 0;
    qint64 m_bytes = 0;
    qint64 m_budget = 64 * 1024 * 1024;
    int m_renders = 0;
};

} // namespace orv
