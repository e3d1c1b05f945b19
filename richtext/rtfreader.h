#pragma once
// Reading RTF into a QTextDocument.
//
// What is read: the font table (names and charsets), the colour table, font sizes, bold,
// italic, underline with its variants, strike-out, super- and subscript, text and background
// colours, paragraph alignment, indents, spacing before and after, line spacing, tab stops,
// line breaks, paragraphs, \plain and \pard, nested groups, \'hh in the declared code page
// (default 1252, or the charset of the current font), \uN with \ucN fallback skipping,
// \~ \- \_, skipped \* destinations, \bin, and pictures (\pngblip, \jpegblip, \dibitmap,
// \wbitmap decoded; \wmetafile and \emfblip kept as bytes, drawn by the metafile renderer
// when one is set). Unknown control words are ignored; table cells become tabs and rows
// paragraphs; hidden text (\v) is left out.
//
// Untrusted bytes are safe: inputs over 64 MB, groups nested deeper than 256 and bytes that
// do not start an RTF group give false and a message; pictures are limited in size (a picture
// larger than 10000 pixels on a side or 25 million pixels, or beyond 64 million pixels for
// the whole document, is left out), the font and colour tables to 4096 entries, and indents,
// spacing, line spacing and tab stops to 22 inches. Characters that would change the
// document's structure (paragraph separator, frame marks, object replacement) are not inserted
// as such.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class QTextDocument;

namespace orv {

enum class RtfPictureKind;

constexpr qsizetype kRtfMaxBytes = 64 * 1024 * 1024;
constexpr int kRtfMaxDepth = 256;

// Clears `doc` and fills it from `rtf`. Returns false and sets `error` when the bytes are not
// RTF (the document is then left empty). Text after the outermost group is ignored; a missing
// closing brace at the end is tolerated.
bool ReadRtf(const QByteArray& rtf, QTextDocument* doc, QString* error = nullptr);

// The plain text of an RTF document (paragraphs separated by '\n'); empty on error.
QString RtfPlainText(const QByteArray& rtf);

} // namespace orv
