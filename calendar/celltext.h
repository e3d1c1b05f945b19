#pragma once
// The rich text notes of the day cells. A note is laid out once, at 100 %: word-wrapped on a
// page as large as the cell's text area at zoom 1 (in page pixels of 1/96 inch). That one layout
// is drawn scaled, onto the screen at every zoom and onto paper, so a note breaks its lines at
// the same words wherever it is seen. On screen it is painted into an opaque white image as
// large as the text area at the page zoom; the image is kept, keyed by the note's RTF bytes,
// the page it is laid out on, the image's size, the zoom and the device pixel ratio, so that a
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

// Paints the RTF `rtf` laid out on a page of `page` page pixels (word-wrapped at its width, cut
// at its height) with the page's top-left corner at the painter's origin, leaving the
// background as the painter has it. The painter's transform sets the size it is seen at.
using NoteRenderer =
    std::function<void(QPainter& painter, const QByteArray& rtf, const QSize& page)>;

// The rich text engine's renderer. It keeps the notes it laid out (the last 128), so that a
// note drawn at another zoom is not read and laid out again.
NoteRenderer DefaultNoteRenderer();

// A note with lines of text added, as the fill command adds them through the cell's editor:
// each at the end as a paragraph of its own, in the format the note starts with
// (`emptyNoteFormat` for an empty note). A line the note already holds as a paragraph is not
// added again. A note that cannot be read is returned as it is.
QByteArray AppendNoteLines(const QByteArray& rtf, const QStringList& lines,
                           const QTextCharFormat& emptyNoteFormat);

// An image of size × dpr device pixels (rounded up) carrying that device pixel ratio, white,
// with the note laid out on `page` and drawn at (0, 0) scaled by zoomPercent / 100 (clamped as
// rich text painting clamps it), cut at `size`.
QImage RenderNote(const NoteRenderer& renderer, const QByteArray& rtf, QSize page, QSize size,
                  int zoomPercent, qreal dpr);

// A kept image painted opaque from the start, without its alpha channel: drawn, it is copied
// rather than blended.
QImage Opaque(QImage image);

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

    // Paints the note laid out on `page` with its top-left corner at `at`, scaled by
    // zoomPercent / 100 and cut at `size` logical pixels.
    void Draw(QPainter& canvas, const QPoint& at, const QByteArray& rtf, QSize page, QSize size,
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
        QSize page;
        QSize size;
        int zoom = 0;
        qreal dpr = 1;
        bool operator==(const Key& o) const
        {
            return page == o.page && size == o.size && zoom == o.zoom && dpr == o.dpr &&
                   rtf == o.rtf;
        }
    };
    friend size_t qHash(const Key& k, size_t seed) noexcept
    {
        return qHashMulti(seed, k.rtf, k.page.width(), k.page.height(), k.size.width(),
                          k.size.height(), k.zoom, k.dpr);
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
