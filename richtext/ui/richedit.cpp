/*
 * A QTextEdit that lays its document out in page pixels and draws it scaled by zoom / 100.
 * applyLayout sets the wrap width and lays the document out for the page; it is rerun when the
 * page, zoom, widget font or size changes. paintEvent draws the layout itself, clipped to the page
 * height. The caret blinks under m_caretTimer, which restartCaret starts again after each caret
 * move, key press or focus gain. Mouse, context menu and drag and drop events are rebuilt at page
 * coordinates before the base class handles them, and input method rectangles are scaled the other
 * way. Attribute setters change the caret's format and, in an empty document, the empty
 * paragraph's.
 */
#include "richtext/ui/richedit.h"

#include "richtext/rtfformat.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"

#include "richtext/rtfrender.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <atomic>
#include <cmath>

namespace orv {

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view never scrolls: the page starts at the top-left corner of the viewport.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, bar, [bar] {
            // setRange(0, 0) emits rangeChanged again, but by then both bounds are 0, so the
            // handler stops there.
            if (bar->minimum() != 0 || bar->maximum() != 0)
                bar->setRange(0, 0);
        });
    // Every change repaints the whole (small) viewport: the text edit's own update rectangles
    // are in page pixels, not in the scaled pixels shown.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
            [this] { updateView(); });
    // A caret move shows the caret at once instead of waiting out the blink.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { restartCaret(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { updateView(); });
    // Lines wrap at a fixed width, so resizing the widget never lays the text out again; the
    // width itself is set to the page's exact (fractional) width by applyLayout.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // White paper and black text whatever the platform's palette.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    // With no page size yet, lines wrap at the viewport.
    applyLayout();
}

QByteArray RichEdit::Rtf() const
{
    return WriteRtf(*document());
}

bool RichEdit::SetRtf(const QByteArray& rtf, QString* error)
{
    // The layout is redone after reading, so the read document gets the page's width; the caret
    // then goes to the start whether or not the read succeeded.
    const bool ok = ReadRtf(rtf, document(), error);
    applyLayout();
    MoveToStart();
    return ok;
}

bool RichEdit::IsEmpty() const
{
    return document()->isEmpty();
}

void RichEdit::SetPageSize(const QSizeF& pagePixels)
{
    // Negative sizes become 0, and a width of 0 makes applyLayout wrap at the viewport.
    m_page =
        QSizeF(std::max<qreal>(0, pagePixels.width()), std::max<qreal>(0, pagePixels.height()));
    applyLayout();
}

void RichEdit::SetPageSizeTwips(int widthTwips, int heightTwips)
{
    // Twips to page pixels through kTwipsPerPixel; PageWidthTwips and PageHeightTwips round back
    // the other way.
    SetPageSize(QSizeF(widthTwips, heightTwips) / qreal(kTwipsPerPixel));
}

int RichEdit::PageWidthTwips() const
{
    return qRound(m_page.width() * kTwipsPerPixel);
}

int RichEdit::PageHeightTwips() const
{
    return qRound(m_page.height() * kTwipsPerPixel);
}

void RichEdit::SetZoomPercent(int percent)
{
    m_zoom = ClampRtfZoom(percent);
    applyLayout();
}

void RichEdit::FitToNote(const QSize& noteSize, int zoomPercent)
{
    // The zoom is set before RtfPageSize is called, since that function takes it; SetPageSize then
    // lays the document out once for both.
    m_zoom = ClampRtfZoom(zoomPercent);
    SetPageSize(RtfPageSize(noteSize, m_zoom));
}

QRect RichEdit::GeometryForViewport(const QRect& viewport) const
{
    // The widget's frame is the viewport grown by its contents margins and viewport margins.
    return viewport.marginsAdded(contentsMargins() + viewportMargins());
}

void RichEdit::applyLayout()
{
    QTextDocument* doc = document();
    // A page without a width (none set yet) wraps at the viewport, as a plain text edit does.
    const qreal width = m_page.width() > 0 ? m_page.width() : viewport()->width() / scale();
    // The text edit takes only a whole number of at least 1, while LayoutRtfDocument gets the
    // exact fractional width. The value is set only when it changes.
    const int rounded = std::max(1, qRound(width));
    if (lineWrapColumnOrWidth() != rounded)
        setLineWrapColumnOrWidth(rounded);
    LayoutRtfDocument(*doc, width);
    // A caret one page pixel wide would be thinner than a screen pixel when zoomed out.
    setCursorWidth(std::max(1, int(std::ceil(1.0 / scale()))));
    updateView();
}

void RichEdit::updateView()
{
    viewport()->update();
}

void RichEdit::restartCaret()
{
    // Each tick toggles the caret, so ticking at half the flash time makes one on and off cycle
    // per flash time. Without focus the timer stops. With a flash time of 0 m_caretOn stays true,
    // so the caret does not blink.
    m_caretOn = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_caretTimer.start(flash / 2, this);
    else
        m_caretTimer.stop();
    updateView();
}

void RichEdit::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == m_caretTimer.timerId()) {
        m_caretOn = !m_caretOn;
        updateView();
        return;
    }
    // Timers other than the caret's go to the base class.
    QTextEdit::timerEvent(e);
}

void RichEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const qreal s = scale();
    painter.scale(s, s);
    // Lines below the page are cut off where painting cuts them, also when the viewport
    // shows a little more than the page.
    QRectF page(QPointF(0, 0), QSizeF(viewport()->size()) / s);
    if (m_page.height() > 0)
        page.setHeight(std::min(page.height(), m_page.height()));
    painter.setClipRect(page, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = page;
    context.palette = palette();
    // Text is forced black whatever the palette says.
    context.palette.setColor(QPalette::Text, Qt::black);
    if (hasFocus() && m_caretOn && !isReadOnly())
        context.cursorPosition = textCursor().position();
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = cursor;
        // The selection uses the palette's highlight colours; extra selections are added after it.
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    for (const QTextEdit::ExtraSelection& extra : extraSelections())
        context.selections.append({extra.cursor, extra.format});
    document()->documentLayout()->draw(&painter, context);
}

namespace {
// Hands `e` to `handler` moved to `pos`, and takes back whether it was accepted.
template <typename Handler> void forwardAt(QMouseEvent* e, const QPointF& pos, Handler handler)
{
    // The copy keeps the original's button state, modifiers, device and timestamp, changing only
    // the position.
    QMouseEvent moved(e->type(), pos, e->scenePosition(), e->globalPosition(), e->button(),
                      e->buttons(), e->modifiers(), e->pointingDevice());
    moved.setTimestamp(e->timestamp());
    handler(&moved);
    e->setAccepted(moved.isAccepted());
}
} // namespace

void RichEdit::PlaceCaretAt(const QPointF& viewportPos)
{
    // Below the last block's bottom the caret goes to the end of the text. Otherwise it takes a
    // fuzzy hit test, whose negative result for no hit becomes position 0.
    const QPointF at = toPage(viewportPos);
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    QTextCursor cursor(document());
    if (at.y() >= layout->blockBoundingRect(document()->lastBlock()).bottom())
        cursor.movePosition(QTextCursor::End);
    else
        cursor.setPosition(std::max(0, layout->hitTest(at, Qt::FuzzyHit)));
    setTextCursor(cursor);
}

void RichEdit::mousePressEvent(QMouseEvent* e)
{
    // The base class sees page coordinates, so hit tests agree with the scaled drawing.
    forwardAt(e, toPage(e->position()), [this](QMouseEvent* m) { QTextEdit::mousePressEvent(m); });
}

void RichEdit::mouseMoveEvent(QMouseEvent* e)
{
    forwardAt(e, toPage(e->position()), [this](QMouseEvent* m) { QTextEdit::mouseMoveEvent(m); });
}

void RichEdit::mouseReleaseEvent(QMouseEvent* e)
{
    forwardAt(e, toPage(e->position()),
              [this](QMouseEvent* m) { QTextEdit::mouseReleaseEvent(m); });
}

void RichEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    forwardAt(e, toPage(e->position()),
              [this](QMouseEvent* m) { QTextEdit::mouseDoubleClickEvent(m); });
}

void RichEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The page position is rounded to whole pixels, because the event takes a QPoint.
    QContextMenuEvent moved(e->reason(), toPage(e->pos()).toPoint(), e->globalPos(),
                            e->modifiers());
    QTextEdit::contextMenuEvent(&moved);
    e->setAccepted(moved.isAccepted());
}

void RichEdit::dragMoveEvent(QDragMoveEvent* e)
{
    QDragMoveEvent moved(toPage(e->position()).toPoint(), e->possibleActions(), e->mimeData(),
                         e->buttons(), e->modifiers());
    QTextEdit::dragMoveEvent(&moved);
    // The drop action is copied back too, so the drag source learns what the editor accepted.
    e->setAccepted(moved.isAccepted());
    e->setDropAction(moved.dropAction());
}

void RichEdit::dropEvent(QDropEvent* e)
{
    QDropEvent moved(toPage(e->position()), e->possibleActions(), e->mimeData(), e->buttons(),
                     e->modifiers());
    QTextEdit::dropEvent(&moved);
    e->setAccepted(moved.isAccepted());
    e->setDropAction(moved.dropAction());
}

void RichEdit::focusInEvent(QFocusEvent* e)
{
    QTextEdit::focusInEvent(e);
    restartCaret();
}

void RichEdit::focusOutEvent(QFocusEvent* e)
{
    QTextEdit::focusOutEvent(e);
    // Stopping the timer and repainting removes the caret, since paintEvent draws it only with
    // focus.
    m_caretTimer.stop();
    updateView();
}

bool RichEdit::event(QEvent* e)
{
    // Undo and Redo with nothing of the editor's own to take back or do again belong to the
    // window: its Edit menu takes back the page's last change (a fill, a cleared month) even
    // while a cell is open.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const bool undo = key->matches(QKeySequence::Undo);
        // Ctrl+Y counts as Redo too.
        const bool redo = key->matches(QKeySequence::Redo) ||
                          key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
        if ((undo && !document()->isUndoAvailable()) || (redo && !document()->isRedoAvailable())) {
            // An ignored ShortcutOverride leaves the key to the shortcut system, so the window's
            // action runs; returning true keeps QTextEdit from taking it.
            e->ignore();
            return true;
        }
    }
    return QTextEdit::event(e);
}

void RichEdit::keyPressEvent(QKeyEvent* e)
{
    // Typing restarts the blink, so the caret stays visible while keys are pressed.
    QTextEdit::keyPressEvent(e);
    restartCaret();
}

void RichEdit::changeEvent(QEvent* e)
{
    QTextEdit::changeEvent(e);
    // A font change gives the document the widget's font: back to the page's.
    if (e->type() == QEvent::FontChange)
        applyLayout();
}

void RichEdit::resizeEvent(QResizeEvent* e)
{
    QTextEdit::resizeEvent(e);
    // The wrap width can depend on the viewport width when no page width is set.
    applyLayout();
}

QVariant RichEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Rectangles in the document's pixels, shown scaled.
    const QVariant v = QTextEdit::inputMethodQuery(query);
    if (v.userType() == QMetaType::QRectF || v.userType() == QMetaType::QRect) {
        const QRectF r = v.toRectF();
        // Both the corner and the size are multiplied, so a rectangle at page (10, 20) sized 2 ×
        // 16 becomes (20, 40) sized 4 × 32 at 200%.
        return QRectF(r.topLeft() * scale(), r.size() * scale());
    }
    return v;
}

void RichEdit::SetCurrentAttributes(const QTextCharFormat& format)
{
    // Replaces the caret's format, where mergeCurrent only adds the properties that are set. In an
    // empty document the block's character format takes it too; WriteRtf writes that format for a
    // paragraph with no text.
    setCurrentCharFormat(format);
    if (IsEmpty()) {
        QTextCursor c = textCursor();
        c.setBlockCharFormat(format);
    }
}

void RichEdit::mergeCurrent(const QTextCharFormat& format)
{
    mergeCurrentCharFormat(format);
    if (IsEmpty()) {
        QTextCursor c = textCursor();
        c.mergeBlockCharFormat(format);
    }
}

void RichEdit::SetCurrentFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeCurrent(f);
}

void RichEdit::SetCurrentFontSize(int points)
{
    // Sizes of 0 or less are ignored.
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeCurrent(f);
}

void RichEdit::SetCurrentColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeCurrent(f);
}

void RichEdit::SetCurrentBold(bool on)
{
    QTextCharFormat f;
    // Off is an explicit Normal weight, so the merge replaces a bold already at the caret.
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrent(f);
}

void RichEdit::SetCurrentItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeCurrent(f);
}

void RichEdit::SetCurrentUnderline(bool on)
{
    QTextCharFormat f;
    SetRtfUnderline(f, on ? RtfUnderline::Single : RtfUnderline::None);
    // Setting the kind property directly makes it present in f even for None, so the merge
    // replaces a kind already at the caret.
    f.setProperty(kRtfUnderlineKind, int(on ? RtfUnderline::Single : RtfUnderline::None));
    mergeCurrent(f);
}

void RichEdit::SetCurrentStrikeOut(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeCurrent(f);
}

void RichEdit::InsertText(const QString& text, const QTextCharFormat& format)
{
    // The caret is set back so it follows the inserted text.
    QTextCursor c = textCursor();
    c.insertText(text, format);
    setTextCursor(c);
}

void RichEdit::InsertParagraph()
{
    QTextCursor c = textCursor();
    c.insertBlock();
    setTextCursor(c);
}

void RichEdit::InsertPicture(const QImage& image)
{
    InsertPicture(image, image.size());
}

void RichEdit::InsertPicture(const QImage& image, const QSize& pageSize)
{
    // A null image or an empty size inserts nothing.
    if (image.isNull() || pageSize.isEmpty())
        return;
    // Each picture gets its own resource name, so a new image never replaces an earlier picture's
    // resource in the document.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("orv-rtf-image:e%1").arg(++serial);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    // The shown size is in page pixels, independent of the image's own pixel count.
    f.setWidth(pageSize.width());
    f.setHeight(pageSize.height());
    f.setProperty(kRtfPictureKind, int(RtfPictureKind::Bitmap));
    QTextCursor c = textCursor();
    c.insertImage(f);
    setTextCursor(c);
}

void RichEdit::MoveToStart()
{
    moveCursor(QTextCursor::Start);
}

void RichEdit::MoveToEnd()
{
    moveCursor(QTextCursor::End);
}

void RichEdit::SetDefaultFont(const TFont& font)
{
    // Starts from the caret's format, so properties the font does not set stay as they are.
    QTextCharFormat f = currentCharFormat();
    ApplyFontToFormat(f, font);
    SetCurrentAttributes(f);
}

} // namespace orv
