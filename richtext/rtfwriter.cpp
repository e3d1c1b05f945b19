#include "richtext/rtfwriter.h"

#include "core/win1252.h"
#include "richtext/rtfformat.h"
#include "richtext/rtfpicture.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <optional>

namespace orv {

namespace {

// The attributes that decide a run's control words; compared as a whole so that writeProps can
// skip a run that looks like the one before it.
struct RunProps
{
    // Index into Writer::m_fonts, written as \fN.
    int font = 0;
    // Size in half points, as \fs takes it: 24 is 12 pt.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    RtfUnderline underline = RtfUnderline::None;
    // Colour table indexes; 0 means no colour is written, since entry 0 of the colour table is the
    // empty auto entry.
    int fg = 0;
    int bg = 0;
    // 0 for the baseline, 1 for superscript, 2 for subscript.
    int vertical = 0;
    bool operator==(const RunProps&) const = default;
};

// Returns nullptr for no underline, so that writeProps adds nothing.
const char* underlineWord(RtfUnderline kind)
{
    switch (kind) {
    case RtfUnderline::None:
        return nullptr;
    case RtfUnderline::Single:
        return "\\ul";
    case RtfUnderline::Double:
        return "\\uldb";
    case RtfUnderline::Thick:
        return "\\ulth";
    case RtfUnderline::Words:
        return "\\ulw";
    case RtfUnderline::Dotted:
        return "\\uld";
    case RtfUnderline::Dash:
        return "\\uldash";
    case RtfUnderline::DashDot:
        return "\\uldashd";
    case RtfUnderline::DashDotDot:
        return "\\uldashdd";
    case RtfUnderline::Wave:
        return "\\ulwave";
    case RtfUnderline::LongDash:
        return "\\ulldash";
    case RtfUnderline::ThickDotted:
        return "\\ulthd";
    case RtfUnderline::ThickDash:
        return "\\ulthdash";
    case RtfUnderline::HeavyWave:
        return "\\ulhwave";
    case RtfUnderline::DoubleWave:
        return "\\ululdbwave";
    }
    // Reached only for a value outside the listed kinds, which is written as a plain single
    // underline.
    return "\\ul";
}

char asciiFallback(char16_t c)
{
    const QString decomposed = QChar(c).decomposition();
    if (!decomposed.isEmpty()) {
        const char16_t base = decomposed.at(0).unicode();
        // Only a letter: a digit would extend the number, a space would be taken as its end.
        if ((base >= u'a' && base <= u'z') || (base >= u'A' && base <= u'Z'))
            return char(base);
    }
    return '?';
}

void appendEscaped(QByteArray& out, const QString& text)
{
    static const char digits[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        // U+2028 is the line separator, a line break inside a paragraph.
        case 0x2028:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        default:
            break;
        }
        // Printable ASCII is written as is.
        if (c >= 0x20 && c < 0x80) {
            out += char(c);
            continue;
        }
        const int byte = c < 0x20 ? -1 : Win1252Byte(c);
        if (byte >= 0) {
            // Hex escape, high nibble first: byte 0xE9 writes \'e9.
            out += "\\'";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += "\\u";
            out += QByteArray::number(c > 0x7FFF ? int(c) - 65536 : int(c));
            out += asciiFallback(c);
        }
    }
}

// Writes one document once: the tables and m_last fill up during run and are never reset.
class Writer
{
public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc) {}
    QByteArray run();

private:
    RunProps propsOf(const QTextCharFormat& f);
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);
    void writeProps(QByteArray& out, const QTextCharFormat& f);
    void writeParagraph(QByteArray& out, const QTextBlockFormat& f);

    const QTextDocument& m_doc;
    // Font names in order of first use; a name's position is its \fN number, and m_fontIndex finds
    // it without a search.
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    // Colours in order of first use; the colour at position i is colour table entry i + 1.
    QList<QColor> m_colors;
    // Attributes of the last run written; empty before the first run, so the first call of
    // writeProps writes them in full.
    std::optional<RunProps> m_last;
};

// Returns the existing index of a family, or appends it and returns the new index.
int Writer::fontIndex(const QString& family)
{
    const auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.cend())
        return *it;
    const int index = int(m_fonts.size());
    m_fonts.append(family);
    m_fontIndex.insert(family, index);
    return index;
}

// Linear search by QColor::rgb(), which is opaque, so colours that differ only in alpha share one
// entry. The result is 1-based: the first colour used gets 1.
int Writer::colorIndex(const QColor& color)
{
    const QRgb rgb = color.rgb();
    for (int i = 0; i < m_colors.size(); ++i)
        if (m_colors.at(i).rgb() == rgb)
            return i + 1;
    m_colors.append(QColor(rgb));
    return int(m_colors.size());
}

RunProps Writer::propsOf(const QTextCharFormat& f)
{
    RunProps p;
    QString family;
    // The first family is used; with none, or an empty one, the document's default font stands in.
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        family = families.first();
    if (family.isEmpty())
        family = m_doc.defaultFont().family();
    p.font = fontIndex(family);

    // Point size first, then pixel size at 96 pixels per inch (16 px gives 12 pt), then the
    // default font in the same order.
    qreal points = f.fontPointSize();
    if (points <= 0 && f.hasProperty(QTextFormat::FontPixelSize))
        points = f.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    if (points <= 0) {
        const QFont font = m_doc.defaultFont();
        points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    }
    // 10.5 pt gives 21 half points; the result stays within 1..3276.
    p.halfPoints = std::clamp(qRound(points * 2), 1, 3276);
    // DemiBold (600) and heavier count as bold.
    p.bold = f.fontWeight() >= QFont::DemiBold;
    p.italic = f.fontItalic();
    p.strike = f.fontStrikeOut();
    p.underline = RtfUnderlineOf(f);
    // A plain Qt underline with no RTF kind becomes a single underline.
    if (p.underline == RtfUnderline::None && f.fontUnderline())
        p.underline = RtfUnderline::Single;
    // Only an explicitly set, non-empty brush gets a colour entry, so text in the default colour
    // keeps index 0 and writes no \cf.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        p.fg = colorIndex(f.foreground().color());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        p.bg = colorIndex(f.background().color());
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p.vertical = 1;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p.vertical = 2;
    return p;
}

// Writes nothing when the attributes equal the last run's. Otherwise it starts with \plain, which
// resets every character attribute, so only attributes that are on need a word.
void Writer::writeProps(QByteArray& out, const QTextCharFormat& f)
{
    const RunProps p = propsOf(f);
    if (m_last && *m_last == p)
        return;
    m_last = p;
    out += "\\plain\\f" + QByteArray::number(p.font) + "\\fs" + QByteArray::number(p.halfPoints);
    if (p.bold)
        out += "\\b";
    if (p.italic)
        out += "\\i";
    if (p.strike)
        out += "\\strike";
    if (const char* ul = underlineWord(p.underline))
        out += ul;
    if (p.fg)
        out += "\\cf" + QByteArray::number(p.fg);
    if (p.bg)
        out += "\\highlight" + QByteArray::number(p.bg);
    if (p.vertical == 1)
        out += "\\super";
    else if (p.vertical == 2)
        out += "\\sub";
    // Ends the last control word, so text that starts with a letter or digit is not read as part
    // of it.
    out += ' ';
}

void Writer::writeParagraph(QByteArray& out, const QTextBlockFormat& f)
{
    // \pard resets the paragraph properties of each block, so only values other than the defaults
    // are written.
    out += "\\pard";
    const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignJustify)
        out += "\\qj";
    else if (align & Qt::AlignHCenter)
        out += "\\qc";
    else if (align & Qt::AlignRight)
        out += "\\qr";
    // Converts page pixels to twips, rounded to whole twips.
    const auto twips = [](qreal px) { return QByteArray::number(qRound(px * kTwipsPerPixel)); };
    // The left indent is the margin plus the indent level times the document's indent width. The
    // rounded value is tested, so amounts under half a twip are left out.
    const qreal left = f.leftMargin() + f.indent() * m_doc.indentWidth();
    if (qRound(left * kTwipsPerPixel) != 0)
        out += "\\li" + twips(left);
    if (qRound(f.rightMargin() * kTwipsPerPixel) != 0)
        out += "\\ri" + twips(f.rightMargin());
    if (qRound(f.textIndent() * kTwipsPerPixel) != 0)
        out += "\\fi" + twips(f.textIndent());
    if (qRound(f.topMargin() * kTwipsPerPixel) != 0)
        out += "\\sb" + twips(f.topMargin());
    if (qRound(f.bottomMargin() * kTwipsPerPixel) != 0)
        out += "\\sa" + twips(f.bottomMargin());
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // A proportional height is a percentage, and \sl with \slmult1 counts 240ths of a single
        // line: 150% gives 360. 100% gives 240 and is skipped.
        if (f.lineHeight() > 0 && qRound(f.lineHeight() * 2.4) != 240)
            out += "\\sl" + QByteArray::number(qRound(f.lineHeight() * 2.4)) + "\\slmult1";
        break;
    case QTextBlockFormat::FixedHeight:
        if (f.lineHeight() > 0)
            out += "\\sl-" + twips(f.lineHeight()) + "\\slmult0";
        break;
    case QTextBlockFormat::MinimumHeight:
        if (f.lineHeight() > 0)
            out += "\\sl" + twips(f.lineHeight()) + "\\slmult0";
        break;
    default:
        break;
    }
    for (const QTextOption::Tab& tab : f.tabPositions()) {
        // Left tabs write only \tx; the other kinds put their word before the position.
        if (tab.type == QTextOption::RightTab)
            out += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            out += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            out += "\\tqdec";
        out += "\\tx" + twips(tab.position);
    }
    out += ' ';
}

QByteArray Writer::run()
{
    // The default font is registered before any run, so it gets index 0, which matches \deff0 in
    // the header.
    fontIndex(m_doc.defaultFont().family());
    QByteArray body;
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        writeParagraph(body, block.blockFormat());
        // Set once a text run or a picture is written.
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                // An empty group writes nothing, because the loop's condition stops it.
                const QByteArray group = RtfPictureGroup(m_doc, image);
                // One picture per object replacement character of the fragment.
                for (qsizetype i = 0; i < fragment.length() && !group.isEmpty(); ++i) {
                    body += group;
                    any = true;
                }
                continue;
            }
            const QString text = fragment.text();
            if (text.isEmpty())
                continue;
            writeProps(body, format);
            appendEscaped(body, text);
            any = true;
        }
        if (!any)
            writeProps(body, block.charFormat());
        body += "\\par\r\n";
    }

    // Built after the body, because the font and colour tables are only complete once every run
    // has been written.
    QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        QString name = m_fonts.at(i);
        // A semicolon ends a font table entry, so it cannot stay in the name.
        name.remove(QLatin1Char(';'));
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendEscaped(out, name);
        out += ";}";
    }
    out += "}";
    // The table is left out when no run has a colour. When written, it begins with an empty ";"
    // entry for the automatic colour, which is why indexes start at 1.
    if (!m_colors.isEmpty()) {
        out += "{\\colortbl ;";
        for (const QColor& c : m_colors)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" +
                   QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue()) + ';';
        out += "}";
    }
    out += "\r\n";
    out += body;
    out += "}";
    return out;
}

} // namespace

// A fresh Writer per call, so tables and the last run never carry over from one document to the
// next.
QByteArray WriteRtf(const QTextDocument& doc)
{
    return Writer(doc).run();
}

} // namespace orv
