#pragma once
// The rich text editor of day cells and rich text objects: a QTextEdit whose document holds one
// RTF text, laid out on a page of a given size with zero margins and shown at a zoom.
//
// The editor shows what painting shows: the document is laid out exactly as PaintRtfDocument
// lays a note out (page pixels of 1/96 inch on the page device, wrapped at the page width), and
// the viewport draws it scaled by zoom / 100, mouse positions scaled back. Line breaks,
// alignment and sizes are therefore those of the painted note at every zoom. The text never
// scrolls: lines below the page are cut off, as painting cuts them.
#include "core/font.h"
#include "richtext/rtfformat.h"

#include <QBasicTimer>
#include <QImage>
#include <QTextCharFormat>
#include <QTextEdit>

namespace orv {

class RichEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichEdit(QWidget* parent = nullptr);

    // The text as RTF (WriteRtf of the document), and replacing it (false and `error` when the
    // bytes are not RTF: the editor is then empty). The caret goes to the start of the text.
    QByteArray Rtf() const;
    bool SetRtf(const QByteArray& rtf, QString* error = nullptr);
    // True when the text holds no character and no picture.
    bool IsEmpty() const;

    // The page: lines wrap at its width; margins are zero. In page pixels (1/96 inch), or in
    // twips (1/1440 inch).
    void SetPageSize(const QSizeF& pagePixels);
    QSizeF PageSize() const { return m_page; }
    void SetPageSizeTwips(int widthTwips, int heightTwips);
    int PageWidthTwips() const;
    int PageHeightTwips() const;
    // Zoom in percent (100 = natural size), clamped as painting clamps it (1..1000).
    void SetZoomPercent(int percent);
    int ZoomPercent() const { return m_zoom; }
    // Edits a note painted by PaintRtfDocument into a rectangle of `noteSize` pixels at
    // `zoomPercent`: the page and zoom that painting uses. The viewport then has to be
    // noteSize large (see GeometryForViewport) to show what the note shows.
    void FitToNote(const QSize& noteSize, int zoomPercent);
    // The widget geometry (in its parent) whose viewport covers `viewport`: the frame around.
    QRect GeometryForViewport(const QRect& viewport) const;

    // The attributes that typed text gets: those at the caret.
    QTextCharFormat CurrentAttributes() const { return currentCharFormat(); }
    void SetCurrentAttributes(const QTextCharFormat& format);
    void SetCurrentFontName(const QString& name);
    void SetCurrentFontSize(int points);
    void SetCurrentColor(const QColor& color);
    void SetCurrentBold(bool on);
    void SetCurrentItalic(bool on);
    void SetCurrentUnderline(bool on);
    void SetCurrentStrikeOut(bool on);

    // Inserting at the caret.
    void InsertText(const QString& text, const QTextCharFormat& format);
    void InsertParagraph();
    // A picture at its pixel size on the page (pixels of 1/96 inch).
    void InsertPicture(const QImage& image);
    // A picture shown at `pageSize` page pixels whatever its own size: more pixels than
    // that make it sharper on paper.
    void InsertPicture(const QImage& image, const QSize& pageSize);
    void MoveToStart();
    void MoveToEnd();

    // Makes `font` the current attributes: its name and size; bold, italic, underline and
    // strike-out added where set (styles already on stay); the colour becomes the last entry
    // of the 16 basic colours equal to the font's colour, black when none is. In an empty
    // editor the empty paragraph takes the attributes too.
    void SetDefaultFont(const TFont& font);
    // Puts the caret where a click at this viewport position lands: on the character there,
    // or at the end of the text for a click below it.
    void PlaceCaretAt(const QPointF& viewportPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void applyLayout();
    void mergeCurrent(const QTextCharFormat& format);
    qreal scale() const { return m_zoom / 100.0; }
    // A viewport position in page pixels.
    QPointF toPage(const QPointF& viewportPos) const { return viewportPos / scale(); }
    void restartCaret();
    void updateView();

    QSizeF m_page;
    int m_zoom = 100;
    QBasicTimer m_caretTimer;
    bool m_caretOn = true;
};

} // namespace orv
