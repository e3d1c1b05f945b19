#include "richtext/rtfrender.h"

#include "richtext/rtfformat.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <memory>

namespace orv {

int ClampRtfZoom(int zoomPercent)
{
    return std::clamp(zoomPercent, 1, 1000);
}

QSizeF RtfPageSize(const QSize& rect, int zoomPercent)
{
    const qreal scale = ClampRtfZoom(zoomPercent) / 100.0;
    return QSizeF(rect.width() / scale, rect.height() / scale);
}

namespace {

// Qt lays a document out paragraph by paragraph, as far down as a painting reaches, but always
// a whole paragraph at once: one paragraph of megabytes takes minutes. A document with a
// paragraph longer than this is painted from a copy of its beginning, cut where the cut cannot
// be seen; shorter paragraphs are laid out as they are.
constexpr int kLongParagraph = 16 * 1024;
// The first copy holds this many positions, far more than a day cell shows; a copy that is
// too short for the rectangle is made again twice as long.
constexpr int kFirstCut = 4 * 1024;

bool hasLongParagraph(const QTextDocument& doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.length() > kLongParagraph)
            return true;
    return false;
}

// A new document holding the first `count` positions of `doc` (paragraphs with their formats,
// text with its character formats, images with their pictures) and the same document-wide
// settings; null when `doc` holds frames, tables or lists, which such a copy would not keep.
std::unique_ptr<QTextDocument> copyBeginning(const QTextDocument& doc, int count)
{
    if (!doc.rootFrame()->childFrames().isEmpty())
        return nullptr;
    auto copy = std::make_unique<QTextDocument>();
    copy->setUndoRedoEnabled(false);
    copy->setDefaultFont(doc.defaultFont());
    copy->setDefaultTextOption(doc.defaultTextOption());
    copy->setIndentWidth(doc.indentWidth());
    copy->rootFrame()->setFrameFormat(doc.rootFrame()->frameFormat());
    QTextCursor cursor(copy.get());
    int left = count;
    for (QTextBlock b = doc.begin(); b.isValid() && left > 0; b = b.next()) {
        if (b.textList())
            return nullptr;
        if (b == doc.begin()) {
            cursor.setBlockFormat(b.blockFormat());
            cursor.setBlockCharFormat(b.charFormat());
        } else {
            cursor.insertBlock(b.blockFormat(), b.charFormat());
        }
        --left; // the paragraph mark
        for (auto it = b.begin(); !it.atEnd() && left > 0; ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QUrl name(format.toImageFormat().name());
                const QVariant picture = doc.resource(QTextDocument::ImageResource, name);
                if (picture.isValid())
                    copy->addResource(QTextDocument::ImageResource, name, picture);
            }
            const QString text = fragment.text().left(left);
            cursor.insertText(text, format);
            left -= int(text.size());
        }
    }
    return copy;
}

// True when what a painting down to `bottom` shows of the laid-out `copy` is what it shows of
// the whole document: the copy's last paragraph, where it was cut, starts below the bottom or
// has at least two lines there. Lines above the last hidden one break where they would in the
// whole paragraph (a line's break looks ahead at most into the next line, and a word that runs
// over two lines cannot fit into the line before them).
bool cutIsHidden(QTextDocument& copy, qreal bottom)
{
    const QTextBlock last = copy.lastBlock();
    const qreal top = copy.documentLayout()->blockBoundingRect(last).top();
    if (top > bottom)
        return true;
    const QTextLayout* layout = last.layout();
    int hidden = 0;
    for (int i = layout->lineCount() - 1; i >= 0 && hidden < 2; --i) {
        if (top + layout->lineAt(i).y() <= bottom)
            break;
        ++hidden;
    }
    return hidden >= 2;
}

// The part of `doc` a painting of `pageWidth` × `pageHeight` page pixels can show, as a
// document of its own; null when that is the whole document.
std::unique_ptr<QTextDocument> visibleBeginning(const QTextDocument& doc, qreal pageWidth,
                                                qreal pageHeight)
{
    if (!hasLongParagraph(doc))
        return nullptr;
    const int length = doc.characterCount();
    for (int count = kFirstCut; count < length; count *= 2) {
        auto copy = copyBeginning(doc, count);
        if (!copy)
            return nullptr;
        LayoutRtfDocument(*copy, pageWidth);
        if (cutIsHidden(*copy, pageHeight))
            return copy;
        if (count > length / 2)
            break;
    }
    return nullptr;
}

// Whether text of a laid-out document lies below `pageHeight`: a line cut at the bottom, or
// lines after it (empty paragraphs at the end do not count).
bool textBeyond(const QTextDocument& doc, qreal pageHeight, bool shortened)
{
    if (shortened)
        return true;
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.lastBlock(); b.isValid(); b = b.previous()) {
        if (b.text().trimmed().isEmpty())
            continue;
        return layout->blockBoundingRect(b).bottom() > pageHeight + 0.5;
    }
    return false;
}

// A small dark triangle in the bottom right corner: more text follows than the area shows.
void drawCutMark(QPainter& painter, const QSizeF& page)
{
    const qreal s = std::clamp(std::min(page.width(), page.height()) / 6, 2.0, 5.0);
    const QPointF corner(page.width() - 1, page.height() - 1);
    const QPointF points[] = {corner - QPointF(2 * s, s), corner - QPointF(0, s),
                              corner - QPointF(s, 0)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    painter.drawPolygon(points, 3);
    painter.restore();
}

} // namespace

void LayoutRtfDocument(QTextDocument& doc, qreal pageWidth)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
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
                      bool transparent, bool markCut)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int zoom = ClampRtfZoom(zoomPercent);
    const qreal scale = zoom / 100.0;
    const QSizeF page = RtfPageSize(rect.size(), zoom);
    const qreal pageWidth = page.width();
    const qreal pageHeight = page.height();
    const std::unique_ptr<QTextDocument> beginning = visibleBeginning(doc, pageWidth, pageHeight);
    QTextDocument& shown = beginning ? *beginning : doc;
    LayoutRtfDocument(shown, pageWidth);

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
    shown.documentLayout()->draw(&painter, context);
    if (markCut && textBeyond(shown, pageHeight, beginning != nullptr))
        drawCutMark(painter, page);
    painter.restore();
}

QPicture RecordRtfDocument(QTextDocument& doc, int widthPx, int heightPx, bool transparent,
                           bool markCut)
{
    QPicture picture;
    if (widthPx <= 0 || heightPx <= 0)
        return picture;
    {
        QPainter painter(&picture);
        PaintRtfDocument(painter, doc, QRect(0, 0, widthPx, heightPx), 100, transparent, markCut);
    }
    picture.setBoundingRect(QRect(0, 0, widthPx, heightPx));
    return picture;
}

} // namespace orv
