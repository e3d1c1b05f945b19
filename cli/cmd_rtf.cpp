// orvanel-cli rtf: the paragraphs and runs the rich text engine reads from an RTF file, or
// (with --roundtrip) the engine's own RTF of that document.
#include "cli/command.h"
#include "cli/json.h"
#include "core/safefile.h"
#include "richtext/rtfformat.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace orv::cli {

namespace {

// One stretch of a paragraph's text with the look reported for it; neighbouring fragments with an
// equal look are merged into one Run.
struct Run
{
    QString text;
    QString font;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QString color;

    // Compares every field but text, the point size exactly as a double.
    bool sameLook(const Run& o) const
    {
        return font == o.font && size == o.size && bold == o.bold && italic == o.italic &&
               underline == o.underline && strike == o.strike && color == o.color;
    }
};

// Missing properties fall back: the first font family, else the document's default family; a point
// size of zero or less, meaning unset, becomes the default font's size; no foreground brush
// reports black.
Run runOf(const QTextDocument& doc, const QTextFragment& fragment)
{
    const QTextCharFormat f = fragment.charFormat();
    Run r;
    r.text = fragment.text();
    r.font = f.fontFamilies().toStringList().value(0, doc.defaultFont().family());
    r.size = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    // Bold counts from DemiBold up, so a weight of 600 already reports true.
    r.bold = f.fontWeight() >= QFont::DemiBold;
    r.italic = f.fontItalic();
    r.underline = RtfUnderlineOf(f) != RtfUnderline::None;
    r.strike = f.fontStrikeOut();
    r.color = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                          : QStringLiteral("#000000");
    return r;
}

// Only the horizontal bits count, tested as justify, then center, then right; anything else,
// including no alignment at all, is reported as left.
QString alignName(Qt::Alignment a)
{
    a &= Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        return QStringLiteral("justify");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

int run(Args& args, QTextStream& out)
{
    const bool roundTrip = args.flag(QStringLiteral("--roundtrip"));
    const QStringList files = args.positionals();
    if (files.size() != 1)
        throw UsageError("one RTF file expected");
    args.finish();

    QTextStream err(stderr);
    QByteArray bytes;
    QString error;
    // Reading is bounded by kRtfMaxBytes; any failure prints the reason and exits with status 1
    // before parsing.
    if (!ReadFileBounded(files.first(), kRtfMaxBytes, &bytes, &error)) {
        err << "orvanel-cli rtf: " << error << Qt::endl;
        return 1;
    }
    QTextDocument doc;
    if (!ReadRtf(bytes, &doc, &error)) {
        err << "orvanel-cli rtf: " << files.first() << ": " << error << Qt::endl;
        return 1;
    }
    // Prints the engine's RTF, read as Latin-1, in place of the JSON and without a trailing
    // newline.
    if (roundTrip) {
        out << QString::fromLatin1(WriteRtf(doc));
        return 0;
    }

    QStringList paragraphs;
    int images = 0;
    // Every block, an empty one too, gives one paragraph; an empty block has an empty runs array.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QList<Run> runs;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Each image is one character in the document, so a fragment holding two identical
            // adjacent images adds 2.
            if (fragment.charFormat().isImageFormat()) {
                images += int(fragment.length());
                continue;
            }
            Run r = runOf(doc, fragment);
            // Fragments also split on properties a Run does not report, so equal looks are joined:
            // "Hel" and "lo" differing only in such a property become one run "Hello".
            if (!runs.isEmpty() && runs.last().sameLook(r))
                runs.last().text += r.text;
            else
                runs.append(r);
        }
        QStringList runTexts;
        for (const Run& r : runs) {
            Json j;
            j.add(QStringLiteral("text"), Json::str(r.text))
                .add(QStringLiteral("font"), Json::str(r.font))
                .add(QStringLiteral("size"), Json::num(r.size))
                .add(QStringLiteral("bold"), Json::boolean(r.bold))
                .add(QStringLiteral("italic"), Json::boolean(r.italic))
                .add(QStringLiteral("underline"), Json::boolean(r.underline))
                .add(QStringLiteral("strike"), Json::boolean(r.strike))
                .add(QStringLiteral("color"), Json::str(r.color));
            runTexts << j.text();
        }
        Json p;
        p.add(QStringLiteral("align"), Json::str(alignName(b.blockFormat().alignment())))
            .add(QStringLiteral("runs"), Json::array(runTexts));
        paragraphs << p.text();
    }
    Json j;
    j.add(QStringLiteral("paragraphs"), Json::array(paragraphs))
        .add(QStringLiteral("images"), Json::num(images));
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration reg("rtf", "rtf [--roundtrip] FILE", run);

} // namespace
} // namespace orv::cli
