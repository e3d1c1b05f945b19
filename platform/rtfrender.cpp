/*
 * Paints a QTextDocument as an RTF page scaled by a zoom percentage. PaintRtfDocument turns the
 * target rectangle into an unzoomed page size. It then lays the document out at that width on the
 * shared RtfPageDevice, with zero margin and a fresh document's default font and text options, and
 * draws it scaled and clipped to the page. RecordRtfDocument does the same into a QPicture at
 * 100%. LayoutRtfDocument writes each setting only when it differs, so a document that is already
 * set up is left as it is.
 */
#include "platform/rtfrender.h"

#include "platform/rtfformat.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace orv {

int ClampRtfZoom(int zoomPercent)
{
    // The lower bound of 1 keeps the scale above zero, so the divisions in RtfPageSize stay
    // finite.
    return std::clamp(zoomPercent, 1, 1000);
}

QSizeF RtfPageSize(const QSize& rect, int zoomPercent)
{
    const qreal scale = ClampRtfZoom(zoomPercent) / 100.0;
    // A 400×300 rectangle at zoom 200 is a 200×150 page.
    return QSizeF(rect.width() / scale, rect.height() / scale);
}

void LayoutRtfDocument(QTextDocument& doc, qreal pageWidth)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // This replaces any device the document had, such as an editor's zoomed one, with the shared
    // 100% device.
    if (layout->paintDevice() != RtfPageDevice())
        layout->setPaintDevice(RtfPageDevice());
    if (doc.documentMargin() != 0)
        doc.setDocumentMargin(0);
    // An editor widget gives its document the widget's font and text options; a note painted
    // from storage has those of a fresh document. Both lay out with the latter.
    static const QTextDocument* const fresh = new QTextDocument; // outlives the application
    if (doc.defaultFont() != fresh->defaultFont())
        doc.setDefaultFont(fresh->defaultFont());
    const QTextOption option = fresh->defaultTextOption();
    const QTextOption current = doc.defaultTextOption();
    if (current.wrapMode() != option.wrapMode() || current.alignment() != option.alignment() ||
        current.tabStopDistance() != option.tabStopDistance() || current.flags() != option.flags())
        doc.setDefaultTextOption(option);
    if (doc.textWidth() != pageWidth)
        doc.setTextWidth(pageWidth);
}

void PaintRtfDocument(QPainter& painter, QTextDocument& doc, const QRect& rect, int zoomPercent,
                      bool transparent)
{
    // An empty or negative target draws nothing and leaves the layout untouched.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int zoom = ClampRtfZoom(zoomPercent);
    const qreal scale = zoom / 100.0;
    const QSizeF page = RtfPageSize(rect.size(), zoom);
    const qreal pageWidth = page.width();
    const qreal pageHeight = page.height();
    LayoutRtfDocument(doc, pageWidth);

    painter.save();
    if (!transparent)
        painter.fillRect(rect, Qt::white);
    // Translate first and then scale, so page point (10, 5) at zoom 200 lands at the rectangle's
    // top-left plus (20, 10).
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    const QRectF clip(0, 0, pageWidth, pageHeight);
    // Intersecting keeps any clip the caller already set on the painter.
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    // Text without its own colour is drawn black, whatever the application palette is.
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

QPicture RecordRtfDocument(QTextDocument& doc, int widthPx, int heightPx, bool transparent)
{
    QPicture picture;
    if (widthPx <= 0 || heightPx <= 0)
        return picture;
    {
        QPainter painter(&picture);
        PaintRtfDocument(painter, doc, QRect(0, 0, widthPx, heightPx), 100, transparent);
    }
    // The bounding rectangle covers the full requested size, blank parts included, not only what
    // was drawn.
    picture.setBoundingRect(QRect(0, 0, widthPx, heightPx));
    return picture;
}

} // namespace orv
