#pragma once
// The rich text editor of day cells and rich text objects: a QTextEdit whose document holds one
// RTF text, laid out on a page of a given size in twips with zero margins and shown at a zoom.
//
// Zoom keeps line breaks: the text is laid out on a device of 96 × zoom / 100 pixels per inch
// and wrapped at the page width × zoom / 100, so fonts, indents and pictures grow with the zoom
// while the page keeps its width in inches.
#include "platform/font.h"
#include "platform/rtfformat.h"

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

    // The page: lines wrap at its width. Both sizes in twips (1/1440 inch); margins are zero.
    void SetPageSizeTwips(int widthTwips, int heightTwips);
    int PageWidthTwips() const { return m_pageWidthTwips; }
    int PageHeightTwips() const { return m_pageHeightTwips; }
    // Zoom in percent (100 = natural size), clamped to 10..500.
    void SetZoomPercent(int percent);
    int ZoomPercent() const { return m_zoom; }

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

private:
    void applyLayout();
    void mergeCurrent(const QTextCharFormat& format);

    RtfLayoutDevice m_device;
    int m_pageWidthTwips = 0;
    int m_pageHeightTwips = 0;
    int m_zoom = 100;
};

} // namespace orv
