#include "platform/rtfrender.h"

#include "platform/rtfformat.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace orv {

void LayoutRtfDocument(QTextDocument& doc, qreal pageWidth)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    if (layout->paintDevice() != RtfPageDevice())
        layout->setPaintDevice(RtfPageDevice());
    if (doc.documentMargin() != 0)
        doc.setDocumentMargin(0);
    if (doc.textWidth() != pageWidth)
        doc.setTextWidth(pageWidth);
}

void PaintRtfDocument(QPainter& painter, QTextDocument& doc, const QRect& rect, int zoomPercent,
                      bool transparent)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int zoom = std::clamp(zoomPercent, 1, 1000);
    const qreal scale = zoom / 100.0;
    const qreal pageWidth = rect.width() / scale;
    const qreal pageHeight = rect.height() / scale;
    LayoutRtfDocument(doc, pageWidth);

    painter.save();
    if (!transparent)
        painter.fillRect(rect, Qt::white);
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    const QRectF clip(0, 0, pageWidth, pageHeight);
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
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
    picture.setBoundingRect(QRect(0, 0, widthPx, heightPx));
    return picture;
}

} // namespace orv
