/*
 * The editor holds its layout state: page width in twips, zoom, and its own RtfLayoutDevice.
 * applyLayout pushes that state into the document and is called again after each change to the
 * state or the text. The formatting setters build a partial QTextCharFormat and merge it at the
 * caret. In an empty document they also format the empty block, so its paragraph carries the
 * attributes. Pictures become named image resources of the document, each shown at an explicit
 * page size.
 */
#include "platform/ui/richedit.h"

#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <atomic>

namespace orv {

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyLayout();
}

QByteArray RichEdit::Rtf() const
{
    return WriteRtf(*document());
}

bool RichEdit::SetRtf(const QByteArray& rtf, QString* error)
{
    // The layout is reapplied and the caret reset even when reading fails.
    const bool ok = ReadRtf(rtf, document(), error);
    applyLayout();
    MoveToStart();
    return ok;
}

bool RichEdit::IsEmpty() const
{
    return document()->isEmpty();
}

void RichEdit::SetPageSizeTwips(int widthTwips, int heightTwips)
{
    // Negative sizes become 0; a width of 0 makes lines wrap at the widget's width instead.
    m_pageWidthTwips = std::max(0, widthTwips);
    m_pageHeightTwips = std::max(0, heightTwips);
    applyLayout();
}

void RichEdit::SetZoomPercent(int percent)
{
    m_zoom = std::clamp(percent, 10, 500);
    applyLayout();
}

void RichEdit::applyLayout()
{
    QTextDocument* doc = document();
    doc->setDocumentMargin(0);
    m_device.setZoomPercent(m_zoom);
    // The editor's own device is set on each call, since the shared painting path may have
    // switched the document to another device.
    doc->documentLayout()->setPaintDevice(&m_device);
    if (m_pageWidthTwips > 0) {
        const qreal pagePx = m_pageWidthTwips / qreal(kTwipsPerPixel);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        // The page width in page pixels is scaled by the zoom: a 600-pixel page at zoom 150 wraps
        // at 900. The minimum of 1 keeps a tiny page from giving a zero width.
        setLineWrapColumnOrWidth(std::max(1, qRound(pagePx * m_zoom / 100.0)));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
    // Fonts and sizes depend on the device: lay everything out again.
    doc->markContentsDirty(0, doc->characterCount());
}

void RichEdit::SetCurrentAttributes(const QTextCharFormat& format)
{
    setCurrentCharFormat(format);
    // An empty document has no characters to hold a format, so the empty block's character format
    // is set as well.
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
    // Zero or negative sizes are ignored.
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
    // Turning bold off sets normal weight, which also replaces any other weight at the caret.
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
    // The property is set even for None, because a merge only overwrites properties present in the
    // format; without it, an existing kind at the caret would survive.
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
    QTextCursor c = textCursor();
    c.insertText(text, format);
    // Setting the cursor back moves the editor's caret past the inserted text.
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
    // Null images and empty page sizes insert nothing.
    if (image.isNull() || pageSize.isEmpty())
        return;
    static std::atomic<int> serial{0};
    // The shared atomic counter gives unique names across all editors; the "e" keeps them apart
    // from RtfImageName's purely numeric names.
    const QString name = QStringLiteral("orv-rtf-image:e%1").arg(++serial);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    // The explicit width and height make the picture show at the page size whatever its own pixel
    // count.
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
    // Starting from the current format keeps styles that are already on, since the font only adds
    // styles.
    QTextCharFormat f = currentCharFormat();
    f.setFontFamilies({font.Name()});
    if (font.Size() > 0)
        f.setFontPointSize(font.Size());
    if (font.Bold())
        f.setFontWeight(QFont::Bold);
    if (font.Italic())
        f.setFontItalic(true);
    // Single underline is added only when no kind is present, so an existing dotted or wave
    // underline stays.
    if (font.Underline() && RtfUnderlineOf(f) == RtfUnderline::None)
        SetRtfUnderline(f, RtfUnderline::Single);
    if (font.StrikeOut())
        f.setFontStrikeOut(true);
    const auto& colors = RtfBasicColors();
    f.setForeground(colors[size_t(RtfBasicColorIndex(ColorToQColor(font.Color())))]);
    SetCurrentAttributes(f);
}

} // namespace orv
