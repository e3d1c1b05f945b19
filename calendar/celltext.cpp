#include "calendar/celltext.h"

#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"
#include "richtext/rtfwriter.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <memory>
#include <utility>

namespace orv {

namespace {
// Larger notes than this are not painted: no cell of a page at a sane zoom comes near it.
constexpr qint64 kMaxNotePixels = 16 * 1024 * 1024;

// How many laid-out notes a renderer keeps: a page's 42 and those of the pages before it.
constexpr int kKeptLayouts = 128;

// The notes a renderer has read and laid out, by RTF bytes and page width: drawing a note at
// another zoom, or again once its image was dropped, reuses its layout. The least recently used
// goes first.
class NoteLayouts
{
public:
    // The note laid out on a page `width` page pixels wide; null when the RTF cannot be read.
    QTextDocument* LaidOut(const QByteArray& rtf, int width)
    {
        const Key key{rtf, width};
        auto it = m_notes.find(key);
        if (it == m_notes.end()) {
            if (m_notes.size() >= kKeptLayouts)
                dropOldest();
            auto doc = std::make_shared<QTextDocument>();
            doc->setUndoRedoEnabled(false);
            // Set up for the page before the text arrives: the reader's one change notice then
            // lays the note out once, where setting up afterwards would lay it out again for
            // every setting.
            LayoutRtfDocument(*doc, width);
            if (ReadRtf(rtf, doc.get()))
                LayoutRtfDocument(*doc, width);
            else
                doc.reset();
            it = m_notes.insert(key, Kept{std::move(doc), 0});
        }
        it->used = ++m_clock;
        return it->doc.get();
    }

private:
    using Key = std::pair<QByteArray, int>;
    struct Kept
    {
        std::shared_ptr<QTextDocument> doc;
        quint64 used = 0;
    };
    void dropOldest()
    {
        auto oldest = m_notes.begin();
        for (auto it = m_notes.begin(); it != m_notes.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        if (oldest != m_notes.end())
            m_notes.erase(oldest);
    }
    QHash<Key, Kept> m_notes;
    quint64 m_clock = 0;
};
} // namespace

NoteRenderer DefaultNoteRenderer()
{
    auto layouts = std::make_shared<NoteLayouts>();
    return [layouts](QPainter& painter, const QByteArray& rtf, const QSize& page) {
        QTextDocument* doc = layouts->LaidOut(rtf, page.width());
        if (!doc)
            return;
        // A note longer than its cell shows that more follows.
        PaintRtfDocument(painter, *doc, QRect(QPoint(0, 0), page), 100, true, true);
    };
}

QByteArray AppendNoteLines(const QByteArray& rtf, const QStringList& lines,
                           const QTextCharFormat& emptyNoteFormat)
{
    if (lines.isEmpty())
        return rtf;
    QTextDocument doc;
    if (!rtf.isEmpty() && !ReadRtf(rtf, &doc))
        return rtf;
    QTextCursor c(&doc);
    const QTextCharFormat startFormat = c.charFormat();
    bool added = false;
    for (const QString& line : lines) {
        // A text the note already holds as a paragraph is not added again.
        bool held = false;
        for (QTextBlock b = doc.begin(); b.isValid() && !held; b = b.next())
            held = b.text() == line;
        if (held)
            continue;
        // As the fill command adds a line through the cell's editor: at the end, after a
        // paragraph break unless the note is empty, in the format the note starts with.
        QTextCharFormat format = startFormat;
        if (doc.isEmpty()) {
            format = emptyNoteFormat;
            c.setBlockCharFormat(format);
        }
        c.movePosition(QTextCursor::End);
        if (!doc.isEmpty())
            c.insertBlock();
        c.insertText(line, format);
        c.insertBlock();
        added = true;
    }
    return added ? WriteRtf(doc) : rtf;
}

QImage RenderNote(const NoteRenderer& renderer, const QByteArray& rtf, QSize page, QSize size,
                  int zoomPercent, qreal dpr)
{
    const QSize pixels(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    if (page.isEmpty())
        return image;
    // The painter draws at the image's device pixel ratio: the layout is drawn at the device's
    // resolution, not enlarged from fewer pixels.
    {
        QPainter p(&image);
        p.setClipRect(QRect(QPoint(0, 0), size));
        const qreal scale = ClampRtfZoom(zoomPercent) / 100.0;
        p.scale(scale, scale);
        renderer(p, rtf, page);
    }
    return Opaque(std::move(image));
}

QImage Opaque(QImage image)
{
    // Every pixel is opaque already (the image was filled white first), so the conversion
    // only drops the alpha channel: the same colours, and drawing the image becomes a copy
    // instead of a blend.
    image.convertTo(QImage::Format_RGB32);
    return image;
}

qreal BlitRatio(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return 0;
    const qreal ratio = device->devicePixelRatio();
    if (ratio < 1)
        return 0;
    const QTransform t = painter.worldTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) ||
        t.dy() != std::round(t.dy()))
        return 0;
    return ratio;
}

CellTextCache::CellTextCache(NoteRenderer renderer) : m_renderer(std::move(renderer)) {}

void CellTextCache::SetRenderer(NoteRenderer renderer)
{
    m_renderer = std::move(renderer);
    Clear();
}

void CellTextCache::SetEnabled(bool on)
{
    m_enabled = on;
    if (!on)
        Clear();
}

void CellTextCache::Draw(QPainter& canvas, const QPoint& at, const QByteArray& rtf, QSize page,
                         QSize size, int zoomPercent)
{
    // The note is rendered at the device's own resolution (1.5 pixels per pixel on a screen
    // scaled by 150 %), so its text is as sharp as the grid around it.
    const qreal blit = BlitRatio(canvas);
    const QPaintDevice* target = canvas.device();
    const qreal dpr = blit > 0 ? blit : std::max<qreal>(1, target ? target->devicePixelRatio() : 1);
    const double pixels = double(size.width()) * size.height() * dpr * dpr;
    if (size.width() <= 0 || size.height() <= 0 || pixels > double(kMaxNotePixels) ||
        page.isEmpty() || double(page.width()) * page.height() > double(kMaxNotePixels))
        return;
    if (!m_enabled || blit == 0) {
        // The scratch image of a fresh painting, copied 1:1 (or scaled by the transform).
        ++m_renders;
        const QImage image = RenderNote(m_renderer, rtf, page, size, zoomPercent, dpr);
        canvas.drawImage(QRectF(QPointF(at), QSizeF(image.size()) / dpr), image);
        return;
    }
    const Key key{rtf, page, size, zoomPercent, dpr};
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        ++m_renders;
        Entry e{RenderNote(m_renderer, rtf, page, size, zoomPercent, dpr), m_generation};
        m_bytes += e.image.sizeInBytes();
        it = m_entries.insert(key, std::move(e));
    }
    it->used = m_generation;
    canvas.drawImage(at, it->image);
}

void CellTextCache::BeginPaint()
{
    ++m_generation;
}

void CellTextCache::EndPaint()
{
    if (m_bytes <= m_budget)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->used != m_generation) {
            m_bytes -= it->image.sizeInBytes();
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void CellTextCache::Clear()
{
    m_entries.clear();
    m_bytes = 0;
}

} // namespace orv
