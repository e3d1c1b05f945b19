/*
 * Parses RTF in a single pass into a QTextDocument through one cursor. A stack of groups is copied
 * on each opening brace and popped on each closing one. The top group's destination decides
 * whether words and bytes feed the text, the font table, the colour table, a picture, or nothing.
 * Text bytes collect per code page in m_bytes; decoded text collects in m_text while the character
 * properties stay equal, and is inserted as one run with a cached format. paragraph() and finish()
 * flush both buffers and apply block formats. Picture data collects in m_pict and is decoded when
 * its group closes, under a pixel budget shared by the whole document.
 */
#include "richtext/rtfreader.h"

#include "core/win1252.h"
#include "pictures/metafile.h"
#include "richtext/rtfformat.h"
#include "richtext/rtfpicture.h"
#include "richtext/rtfwords.h"

#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

namespace orv {

namespace {

using namespace orv::rtf;

// Font and colour entries beyond this count are read but dropped.
constexpr int kMaxTableEntries = 4096;
constexpr int kMaxTabs = 64;
constexpr int kMaxUcSkip = 16;
// Windows font names have at most 31 characters; longer ones are cut well above that.
constexpr int kMaxFontName = 64;
// Paragraph measures are kept within the largest page there is (22 inches): beyond that they
// mean nothing on a page and only make the layout work through absurd geometry.
constexpr int kMaxMeasureTwips = 22 * 1440;

// Clamps to ±31680 twips; \li99999 becomes 31680.
int measure(int twips)
{
    return std::clamp(twips, -kMaxMeasureTwips, kMaxMeasureTwips);
}

// Character state that each group inherits by copy. Equality decides when adjacent text can share
// one run, and also keys the format cache.
struct CharProps
{
    int font = -1; // \fN; -1 = the default font
    // Half-points, so 24 is 12 pt.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    RtfUnderline underline = RtfUnderline::None;
    int fg = 0;       // colour table index, 0 = automatic
    int bg = 0;       // colour table index, 0 = none
    int vertical = 0; // 1 = superscript, 2 = subscript
    bool operator==(const CharProps&) const = default;
};

struct ParaProps
{
    Qt::Alignment align = Qt::AlignLeft;
    // Twips. A positive sl is a minimum line height and a negative one an exact height, unless
    // slMult makes it proportional.
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slMult = false;
    QList<QTextOption::Tab> tabs;
    // Type for the next \tx or \tb only; it resets to left after each stop.
    QTextOption::TabType tabType = QTextOption::LeftTab;
    bool operator==(const ParaProps&) const = default;
};

enum class Dest { Text, Skip, FontTable, ColorTable, Picture, UnicodePair };

struct Group
{
    CharProps ch;
    ParaProps para;
    int uc = 1;
    Dest dest = Dest::Text;
    Dest uprParent = Dest::Text;
};

struct FontEntry
{
    QString name;
    int codePage = 0; // 0 = the document's code page
};

// Returns -1 for non-hex characters, so picture data can skip whitespace and broken \' escapes can
// be detected.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters that would change the structure of a QTextDocument (paragraph and frame marks,
// the object replacement character) or that RTF text cannot mean are not inserted as such.
void sanitize(QString& text)
{
    // Compacts in place: out never passes i. For example, "a\rb" becomes "a", U+2028, "b", a line
    // separator inside the same block.
    qsizetype out = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text.at(i).unicode();
        if (c == u'\n' || c == u'\r' || c == 0x2029)
            c = 0x2028;
        else if (c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC)
            c = 0xFFFD;
        else if (c < 0x20 && c != u'\t')
            continue;
        text[out++] = QChar(c);
    }
    text.truncate(out);
}

// Reads one document. It holds a reference to the input, which must outlive run().
class Reader
{
public:
    Reader(const QByteArray& in, QTextDocument* doc) : m_in(in), m_doc(doc), m_cursor(doc) {}

    bool run(QString* error);

private:
    bool fail(QString* error, const QString& message);
    void handleWord(std::string_view word, bool hasParam, int param);
    void fontTableWord(const WordInfo& info, int param);
    void colorTableWord(const WordInfo& info, int param);
    void pictureWord(const WordInfo& info, bool hasParam, int param);
    void textWord(const WordInfo& info, bool hasParam, int param);
    void handleSymbol(char c);
    void textByte(char byte, bool escaped);
    void appendText(const QString& text);
    void flushBytes();
    void flushText();
    void paragraph();
    void finish();
    void beginPicture();
    void endPicture();
    QString decode(const QByteArray& bytes, int codePage);
    int currentCodePage() const;
    QTextCharFormat charFormat(const CharProps& p) const;
    const QTextCharFormat& cachedCharFormat(const CharProps& p);
    QTextBlockFormat blockFormat(const ParaProps& p) const;
    QColor color(int index) const;
    Group& top() { return m_groups.back(); }

    const QByteArray& m_in;
    qsizetype m_pos = 0;
    QTextDocument* m_doc;
    QTextCursor m_cursor;
    std::vector<Group> m_groups;
    // Set by \* and consumed by the next control word. Braces, text and symbols clear it.
    bool m_star = false;
    int m_skip = 0; // fallback characters still to skip after \uN

    // Used when no \ansicpg or charset word and no font code page apply.
    int m_docCodePage = 1252;
    // -1 means no default font; text in font -1 then has no family set.
    int m_deff = -1;
    QHash<int, FontEntry> m_fonts;
    // Font entry being defined, committed at ';' or when its group closes.
    int m_fontNumber = -1;
    int m_fontCharset = -1;
    int m_fontCodePage = 0;
    QString m_fontName;
    QList<QColor> m_colors;
    // Colour components pending until ';'. m_colorSet tells an explicit black from an automatic
    // colour.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    QByteArray m_bytes; // undecoded text bytes of one code page
    int m_bytesCodePage = 0;
    QString m_text; // decoded text waiting for insertion, all in m_textProps
    CharProps m_textProps;
    // Together with m_endedWithPar, lets finish() tell a trailing \par from a final unterminated
    // paragraph.
    bool m_contentSinceBreak = false;
    bool m_endedWithPar = false;
    std::map<int, QStringDecoder> m_decoders;
    // At most 32 entries. It is cleared when the font or colour table changes, because formats
    // depend on both.
    std::vector<std::pair<CharProps, QTextCharFormat>> m_formats; // recently used formats
    // Used to skip setBlockFormat and setBlockCharFormat when nothing changed since the last \par.
    std::optional<ParaProps> m_blockPara; // the formats the current block was opened with
    std::optional<CharProps> m_blockChar;
    QTextBlockFormat m_blockFormat;

    RtfPictureData m_pict;
    // High half of a hex byte whose low half has not arrived yet; -1 when none is pending.
    int m_nibble = -1;
    // Pixels already stored, charged against kRtfMaxPicturePixelsTotal for later pictures.
    qint64 m_picturePixels = 0;
    int m_imageSerial = 0;
};

bool Reader::fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool Reader::run(QString* error)
{
    const qsizetype n = m_in.size();
    // Oversized input is refused before any parsing.
    if (n > kRtfMaxBytes)
        return fail(error, QStringLiteral("RTF larger than 64 MB"));
    while (m_pos < n && (m_in[m_pos] == ' ' || m_in[m_pos] == '\r' || m_in[m_pos] == '\n' ||
                         m_in[m_pos] == '\t'))
        ++m_pos;
    // Only leading whitespace may come before {\rtf; anything else fails with nothing read.
    if (!m_in.mid(m_pos, 5).startsWith("{\\rtf"))
        return fail(error, QStringLiteral("not an RTF document (it does not begin with {\\rtf)"));

    const char* data = m_in.constData();
    bool closed = false;
    while (m_pos < n && !closed) {
        const char c = data[m_pos];
        if (c == '{') {
            ++m_pos;
            flushBytes();
            m_skip = 0;
            m_star = false;
            if (int(m_groups.size()) >= kRtfMaxDepth)
                return fail(error,
                            QStringLiteral("RTF groups nested deeper than %1").arg(kRtfMaxDepth));
            // The first group starts from defaults; each later one copies its parent, so
            // formatting is inherited.
            if (m_groups.empty())
                m_groups.emplace_back();
            else
                m_groups.push_back(m_groups.back());
        } else if (c == '}') {
            ++m_pos;
            flushBytes();
            m_skip = 0;
            m_star = false;
            const Dest dest = top().dest;
            // A font entry whose group closes without a ';', as in {\f0 Arial}, is committed as if
            // one had been read.
            if (dest == Dest::FontTable && m_fontNumber >= 0 && !m_fontName.trimmed().isEmpty())
                textByte(';', false);
            // The closing brace of the outermost group ends the read; anything after it is
            // ignored.
            if (m_groups.size() == 1) {
                finish();
                closed = true;
            }
            m_groups.pop_back();
            // A picture is decoded only when its last Picture group closes, so subgroups inside
            // \pict keep adding to the same data.
            if (dest == Dest::Picture && (m_groups.empty() || top().dest != Dest::Picture))
                endPicture();
        } else if (c == '\\') {
            ++m_pos;
            if (m_pos >= n)
                break;
            const char d = data[m_pos];
            if (isLetter(d)) {
                char word[33];
                int len = 0;
                while (m_pos < n && isLetter(data[m_pos])) {
                    // Words longer than 32 letters are cut to 32 for lookup, though all their
                    // letters are consumed.
                    if (len < 32)
                        word[len++] = data[m_pos];
                    ++m_pos;
                }
                bool hasParam = false;
                bool negative = false;
                qint64 value = 0;
                // A minus sign counts only when a digit follows, so "\li-" has no parameter.
                if (m_pos + 1 < n && data[m_pos] == '-' && isDigit(data[m_pos + 1])) {
                    negative = true;
                    ++m_pos;
                }
                while (m_pos < n && isDigit(data[m_pos])) {
                    hasParam = true;
                    // Digits stop accumulating once past 2^31, which prevents overflow; the value
                    // is then clamped to INT_MAX.
                    if (value < 0x80000000LL)
                        value = value * 10 + (data[m_pos] - '0');
                    ++m_pos;
                }
                // One space after a word is its delimiter and is not text.
                if (m_pos < n && data[m_pos] == ' ')
                    ++m_pos;
                value = std::min<qint64>(value, 0x7FFFFFFF);
                const int param = int(negative ? -value : value);
                const std::string_view w(word, size_t(len));
                if (m_skip > 0) {
                    --m_skip;
                    if (w == "bin" && hasParam && param > 0)
                        m_pos += std::min<qsizetype>(param, n - m_pos);
                    continue;
                }
                // Bytes so far are decoded now, since the word may change the font and so the code
                // page.
                flushBytes();
                handleWord(w, hasParam, param);
            } else if (d == '\'') {
                ++m_pos;
                int hi = m_pos < n ? hexValue(data[m_pos]) : -1;
                int lo = m_pos + 1 < n ? hexValue(data[m_pos + 1]) : -1;
                // Only the backslash and quote are consumed, so the characters after them are read
                // as ordinary text.
                if (hi < 0 || lo < 0)
                    continue; // a broken escape stands for nothing
                m_pos += 2;
                if (m_skip > 0) {
                    --m_skip;
                    continue;
                }
                textByte(char(hi * 16 + lo), true);
            } else {
                ++m_pos;
                if (m_skip > 0) {
                    --m_skip;
                    continue;
                }
                // Escaped braces and backslash are text bytes that may belong to the pending
                // multibyte run, so they do not flush it.
                if (d != '\\' && d != '{' && d != '}')
                    flushBytes();
                handleSymbol(d);
            }
        } else {
            ++m_pos;
            // Raw line breaks are formatting, not text, and do not count as fallback characters.
            if (c == '\r' || c == '\n')
                continue;
            if (m_skip > 0) {
                --m_skip;
                continue;
            }
            m_star = false;
            const Group& g = top();
            // The fast path requires empty m_bytes, so earlier non-ASCII bytes are inserted before
            // this span and order is kept.
            if (g.dest == Dest::Text && !g.ch.hidden && m_bytes.isEmpty() && uchar(c) >= 0x20 &&
                uchar(c) < 0x80) {
                // A span of plain ASCII text means the same in every code page: take it whole.
                qsizetype end = m_pos;
                while (end < n) {
                    const char e = data[end];
                    // The span stops at any control character, so "Hello\par" yields "Hello" and
                    // the loop then reads the word.
                    if (e == '\\' || e == '{' || e == '}' || uchar(e) < 0x20 || uchar(e) >= 0x80)
                        break;
                    ++end;
                }
                appendText(QString::fromLatin1(data + m_pos - 1, end - m_pos + 1));
                m_pos = end;
                continue;
            }
            textByte(c, false);
        }
    }
    // A truncated file is not an error; the text read so far is kept and run() returns true.
    if (!closed && !m_groups.empty()) {
        // A file cut short: keep what was read.
        flushBytes();
        if (top().dest == Dest::Picture)
            m_groups.back().dest = Dest::Skip;
        finish();
    }
    return true;
}

void Reader::handleSymbol(char c)
{
    const Dest dest = top().dest;
    switch (c) {
    case '*':
        // \* only marks the next control word; it adds no text.
        m_star = true;
        return;
    case '\\':
    case '{':
    case '}':
        // Passed as escaped, so the literal character is kept even in a font name or the text.
        textByte(c, true);
        return;
    default:
        break;
    }
    m_star = false;
    // The remaining symbols stand for characters only in document text.
    if (dest != Dest::Text)
        return;
    switch (c) {
    case '~':
        // \~ is a no-break space, \- a soft hyphen, \_ a non-breaking hyphen.
        appendText(QString(QChar(0x00A0)));
        break;
    case '-':
        appendText(QString(QChar(0x00AD)));
        break;
    case '_':
        appendText(QString(QChar(0x2011)));
        break;
    case '\r':
    case '\n':
        // A backslash followed by a raw line break acts like \par.
        paragraph();
        break;
    case '\t':
        appendText(QStringLiteral("\t"));
        break;
    default:
        break; // \| \: and unknown symbols stand for nothing here
    }
}

void Reader::handleWord(std::string_view word, bool hasParam, int param)
{
    const WordInfo info = rtf::LookupWord(word);
    Group& g = top();

    if (m_star) {
        m_star = false;
        // An ignorable destination is skipped as a whole group unless it is a picture or Unicode
        // container read here.
        if (info.word != wPict && info.word != wShppict && info.word != wUd) {
            g.dest = Dest::Skip;
            return;
        }
    }
    // Handled before the Skip check so the binary bytes are always stepped over; the count is
    // clamped to the input that remains.
    if (info.word == wBin) {
        const qsizetype count =
            hasParam && param > 0 ? std::min<qsizetype>(param, m_in.size() - m_pos) : 0;
        if (g.dest == Dest::Picture)
            m_pict.data.append(m_in.constData() + m_pos, count);
        m_pos += count;
        return;
    }
    if (g.dest == Dest::Skip)
        return;
    if (g.dest == Dest::UnicodePair) {
        if (info.word == wUd)
            g.dest = g.uprParent;
        return;
    }

    const CharProps& ch = g.ch;

    switch (info.word) {
    case wNone:
    case wUd:
    // \shppict only wraps a \pict, which is read when it comes.
    case wShppict:
        return;
    case wFonttbl:
        g.dest = Dest::FontTable;
        m_fontNumber = -1;
        m_fontName.clear();
        return;
    case wColortbl:
        g.dest = Dest::ColorTable;
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        return;
    case wPict:
        if (g.dest == Dest::Text) {
            beginPicture();
            g.dest = Dest::Picture;
        } else if (g.dest != Dest::Picture) {
            g.dest = Dest::Skip;
        }
        return;
    case wNonshppict:
    // \nonshppict holds the fallback for the \shppict picture, which is already read.
    case wSkipDest:
        g.dest = Dest::Skip;
        return;
    case wUpr:
        g.uprParent = g.dest;
        g.dest = Dest::UnicodePair;
        return;
    case wAnsi:
        m_docCodePage = 1252;
        return;
    case wMac:
        m_docCodePage = 10000;
        return;
    case wPc:
        m_docCodePage = 437;
        return;
    case wPca:
        m_docCodePage = 850;
        return;
    case wAnsicpg:
        if (hasParam)
            m_docCodePage = param;
        return;
    case wDeff:
        if (hasParam)
            m_deff = param;
        return;
    case wUc:
        if (hasParam)
            g.uc = std::clamp(param, 0, kMaxUcSkip);
        return;
    case wU: {
        if (!hasParam)
            return;
        const char16_t unit = char16_t(param < 0 ? param + 65536 : param);
        if (g.dest == Dest::Text && !ch.hidden)
            appendText(QString(QChar(unit)));
        else if (g.dest == Dest::FontTable)
            m_fontName += QChar(unit);
        m_skip = g.uc;
        return;
    }
    default:
        break;
    }

    switch (g.dest) {
    case Dest::FontTable:
        fontTableWord(info, param);
        break;
    case Dest::ColorTable:
        colorTableWord(info, param);
        break;
    case Dest::Picture:
        pictureWord(info, hasParam, param);
        break;
    default:
        textWord(info, hasParam, param);
        break;
    }
}

void Reader::fontTableWord(const WordInfo& info, int param)
{

    switch (info.word) {
    case wF:
        // \fN starts a new entry and clears whatever the previous one left behind.
        m_fontNumber = param;
        m_fontName.clear();
        m_fontCharset = -1;
        m_fontCodePage = 0;
        break;
    case wFcharset:
        m_fontCharset = param;
        break;
    case wCpg:
        m_fontCodePage = param;
        break;
    default:
        break;
    }
}

void Reader::colorTableWord(const WordInfo& info, int param)
{
    // Out-of-range components are clamped, so \red300 counts as 255.
    const int v = std::clamp(param, 0, 255);
    switch (info.word) {
    case wRed:
        m_red = v;
        m_colorSet = true;
        break;
    case wGreen:
        m_green = v;
        m_colorSet = true;
        break;
    case wBlue:
        m_blue = v;
        m_colorSet = true;
        break;
    default:
        break;
    }
}

void Reader::pictureWord(const WordInfo& info, bool hasParam, int param)
{
    switch (info.word) {
    case wPngblip:
    case wJpegblip:
        // PNG and JPEG both go to QImageReader, which identifies the format from the bytes.
        m_pict.kind = RtfPictureData::Encoded;
        break;
    case wDibitmap:
        m_pict.kind = RtfPictureData::Dib;
        break;
    case wWbitmap:
        m_pict.kind = RtfPictureData::Ddb;
        break;
    case wWmetafile:
        m_pict.kind = RtfPictureData::Wmf;
        // \wmetafile without a number means map mode 8.
        m_pict.mapMode = hasParam ? param : 8;
        break;
    case wEmfblip:
        m_pict.kind = RtfPictureData::Emf;
        break;
    // Kinds marked unsupported still collect data, but decoding yields no picture.
    case wOtherPict:
        m_pict.kind = RtfPictureData::Unsupported;
        break;
    case wPicw:
        m_pict.picw = param;
        break;
    case wPich:
        m_pict.pich = param;
        break;
    case wPicwgoal:
        m_pict.goalw = param;
        break;
    case wPichgoal:
        m_pict.goalh = param;
        break;
    case wPicscalex:
        m_pict.scalex = param;
        break;
    case wPicscaley:
        m_pict.scaley = param;
        break;
    case wWbmbitspixel:
        m_pict.bitsPerPixel = param;
        break;
    case wWbmplanes:
        m_pict.planes = param;
        break;
    case wWbmwidthbytes:
        m_pict.widthBytes = param;
        break;
    default:
        break;
    }
}

// Character and paragraph formatting and special characters of the text.
void Reader::textWord(const WordInfo& info, bool hasParam, int param)
{
    Group& g = top();
    CharProps& ch = g.ch;
    ParaProps& para = g.para;
    // A word without parameter, or with a non-zero one, switches on; \b0 switches off.
    const auto on = [&] { return !hasParam || param != 0; };
    const bool text = !ch.hidden;
    switch (info.word) {
    case wPlain:
        ch = CharProps{};
        break;
    case wF:
        ch.font = param;
        break;
    case wFs:
        // Size in half-points, limited to 3276; a missing or zero size resets to 12 pt.
        ch.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
        break;
    case wB:
        ch.bold = on();
        break;
    case wI:
        ch.italic = on();
        break;
    case wStrike:
    case wStriked:
        ch.strike = on();
        break;
    case wV:
        ch.hidden = on();
        break;
    case wUlnone:
        ch.underline = RtfUnderline::None;
        break;
    case wUl:
        ch.underline = on() ? RtfUnderline(info.value) : RtfUnderline::None;
        break;
    case wCf:
        ch.fg = std::max(param, 0);
        break;
    case wCb:
    case wHighlight:
    case wChcbpat:
        ch.bg = std::max(param, 0);
        break;
    case wSuper:
        ch.vertical = 1;
        break;
    case wSub:
        ch.vertical = 2;
        break;
    case wNosupersub:
        ch.vertical = 0;
        break;
    case wUp:
        ch.vertical = (!hasParam || param > 0) ? 1 : 0;
        break;
    case wDn:
        ch.vertical = (!hasParam || param > 0) ? 2 : 0;
        break;
    case wPard:
        para = ParaProps{};
        break;
    case wQl:
        para.align = Qt::AlignLeft;
        break;
    case wQr:
        para.align = Qt::AlignRight;
        break;
    case wQc:
        para.align = Qt::AlignHCenter;
        break;
    case wQj:
        para.align = Qt::AlignJustify;
        break;
    case wLi:
        para.li = measure(param);
        break;
    case wRi:
        para.ri = measure(param);
        break;
    case wFi:
        para.fi = measure(param);
        break;
    case wSb:
        // Negative paragraph spacing is read as none.
        para.sb = std::max(0, measure(param));
        break;
    case wSa:
        para.sa = std::max(0, measure(param));
        break;
    case wSl:
        para.sl = measure(param);
        break;
    case wSlmult:
        para.slMult = on();
        break;
    case wTqr:
        para.tabType = QTextOption::RightTab;
        break;
    case wTqc:
        para.tabType = QTextOption::CenterTab;
        break;
    case wTqdec:
        para.tabType = QTextOption::DelimiterTab;
        break;
    case wTx:
    case wTb:
        // Negative positions and tabs beyond kMaxTabs are dropped, and the pending type resets
        // either way.
        if (para.tabs.size() < kMaxTabs && param >= 0) {
            QTextOption::Tab tab;
            tab.position = measure(param) / qreal(kTwipsPerPixel);
            tab.type = para.tabType;
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            para.tabs.append(tab);
        }
        para.tabType = QTextOption::LeftTab;
        break;
    case wPar:
        // \par ends a paragraph even inside hidden text.
        paragraph();
        break;
    case wLine:
        // \line breaks the line without ending the block, which keeps the paragraph's formats.
        if (text)
            appendText(QString(QChar(0x2028)));
        break;
    case wTab:
        if (text)
            appendText(QStringLiteral("\t"));
        break;
    case wEmdash:
        if (text)
            appendText(QString(QChar(0x2014)));
        break;
    case wEndash:
        if (text)
            appendText(QString(QChar(0x2013)));
        break;
    case wBullet:
        if (text)
            appendText(QString(QChar(0x2022)));
        break;
    case wLquote:
        if (text)
            appendText(QString(QChar(0x2018)));
        break;
    case wRquote:
        if (text)
            appendText(QString(QChar(0x2019)));
        break;
    case wLdblquote:
        if (text)
            appendText(QString(QChar(0x201C)));
        break;
    case wRdblquote:
        if (text)
            appendText(QString(QChar(0x201D)));
        break;
    case wEmspace:
        if (text)
            appendText(QString(QChar(0x2003)));
        break;
    case wEnspace:
        if (text)
            appendText(QString(QChar(0x2002)));
        break;
    case wQmspace:
        if (text)
            appendText(QString(QChar(0x2005)));
        break;
    default:
        break;
    }
}

// In the font table, the code page comes from the entry being defined; in text, from the group's
// font or \deff. Zero falls back to the document's code page.
int Reader::currentCodePage() const
{
    const Group& g = m_groups.back();
    int cp = 0;
    if (g.dest == Dest::FontTable) {
        cp = m_fontCodePage ? m_fontCodePage : rtf::CodePageOfCharset(m_fontCharset);
    } else {
        const auto it = m_fonts.constFind(g.ch.font < 0 ? m_deff : g.ch.font);
        if (it != m_fonts.cend())
            cp = it->codePage;
    }
    return cp ? cp : m_docCodePage;
}

void Reader::textByte(char byte, bool escaped)
{
    Group& g = top();
    m_star = false;
    switch (g.dest) {
    case Dest::Text:
        if (g.ch.hidden)
            return;
        // Raw tabs become tab text; other raw control bytes are dropped. Escaped ones such as \'0d
        // are kept and later handled by sanitize.
        if (!escaped && byte == '\t') {
            flushBytes();
            appendText(QStringLiteral("\t"));
            return;
        }
        if (!escaped && uchar(byte) < 0x20)
            return;
        break;
    case Dest::FontTable:
        if (!escaped && byte == ';') {
            flushBytes();
            // A font number defined twice keeps the last definition. The format cache is cleared
            // because cached formats may name the old family.
            if (m_fontNumber >= 0 && m_fonts.size() < kMaxTableEntries) {
                const int cp =
                    m_fontCodePage ? m_fontCodePage : rtf::CodePageOfCharset(m_fontCharset);
                m_fonts.insert(m_fontNumber,
                               FontEntry{m_fontName.trimmed().left(kMaxFontName), cp});
                m_formats.clear();
            }
            m_fontName.clear();
            m_fontNumber = -1;
            return;
        }
        if (!escaped && uchar(byte) < 0x20)
            return;
        break;
    case Dest::ColorTable:
        // Any ';', escaped or not, ends a colour. A colour with no component words is stored
        // invalid, which means automatic.
        if (byte == ';') {
            if (m_colors.size() < kMaxTableEntries)
                m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_formats.clear();
            m_colorSet = false;
            m_red = m_green = m_blue = 0;
        }
        return;
    case Dest::Picture: {
        const int v = hexValue(byte);
        // Whitespace and other non-hex bytes in picture data are ignored.
        if (v < 0)
            return;
        if (m_nibble < 0) {
            m_nibble = v;
        } else {
            // Two nibbles make one byte; a trailing odd nibble is discarded when the next picture
            // begins.
            m_pict.data.append(char(m_nibble * 16 + v));
            m_nibble = -1;
        }
        return;
    }
    default:
        return;
    }
    const int cp = currentCodePage();
    // A change of code page flushes first, so each batch in m_bytes decodes with one code page.
    if (!m_bytes.isEmpty() && cp != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = cp;
    m_bytes.append(byte);
}

QString Reader::decode(const QByteArray& bytes, int codePage)
{
    // Code page 1252, names unknown to CodecName, and decoders that cannot be created all fall
    // back to FromWin1252.
    if (codePage != 1252) {
        if (const char* name = rtf::CodecName(codePage)) {
            auto it = m_decoders.find(codePage);
            if (it == m_decoders.end())
                it = m_decoders
                         .emplace(codePage, QStringDecoder(name, QStringConverter::Flag::Stateless))
                         .first;
            if (it->second.isValid())
                return it->second.decode(bytes);
        }
    }
    return FromWin1252(bytes);
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = decode(m_bytes, m_bytesCodePage);
    m_bytes.clear();
    // Decoded bytes go to the font name or to the text; in any other destination they are dropped.
    if (top().dest == Dest::FontTable)
        m_fontName += text;
    else if (top().dest == Dest::Text)
        appendText(text);
}

void Reader::appendText(const QString& text)
{
    // The run uses the top group's properties at call time, which is why callers flush pending
    // bytes before formatting changes.
    const CharProps& props = top().ch;
    if (!m_text.isEmpty() && !(props == m_textProps))
        flushText();
    if (m_text.isEmpty())
        m_textProps = props;
    m_text += text;
}

void Reader::flushText()
{
    if (m_text.isEmpty())
        return;
    // Sanitizing may empty the run, and then it counts as no content.
    sanitize(m_text);
    if (!m_text.isEmpty()) {
        m_cursor.insertText(m_text, cachedCharFormat(m_textProps));
        m_contentSinceBreak = true;
    }
    m_text.clear();
}

void Reader::paragraph()
{
    flushBytes();
    flushText();
    // The current block takes the formats in effect now, and the new block starts with the same
    // ones.
    const Group& g = top();
    // The paragraph ends with the formats in effect now; the block was opened with those of
    // the previous \\par, which are usually the same.
    if (!m_blockPara || !(*m_blockPara == g.para)) {
        m_blockFormat = blockFormat(g.para);
        m_cursor.setBlockFormat(m_blockFormat);
        m_blockPara = g.para;
    }
    // Copied out, because the reference returned by cachedCharFormat becomes invalid once the
    // cache grows or is cleared.
    const QTextCharFormat cf = cachedCharFormat(g.ch);
    if (!m_blockChar || !(*m_blockChar == g.ch)) {
        m_cursor.setBlockCharFormat(cf);
        m_blockChar = g.ch;
    }
    m_cursor.insertBlock(m_blockFormat, cf);
    m_contentSinceBreak = false;
    m_endedWithPar = true;
}

void Reader::finish()
{
    flushBytes();
    flushText();
    // When the last paragraph has text, or no \par was read at all, the current formats apply to
    // it. An empty final block also takes the character format so its height matches.
    if (m_contentSinceBreak || !m_endedWithPar) {
        m_cursor.setBlockFormat(blockFormat(top().para));
        if (!m_contentSinceBreak)
            m_cursor.setBlockCharFormat(charFormat(top().ch));
    } else if (m_doc->blockCount() > 1) {
        // The last \par ends the last paragraph; it does not open an empty one.
        m_cursor.movePosition(QTextCursor::End);
        m_cursor.deletePreviousChar();
    }
}

QColor Reader::color(int index) const
{
    // Index 0 means automatic, but an entry at position 0 is used when the table has one; unknown
    // indexes give an invalid colour, which is not applied.
    if (index <= 0 || index >= m_colors.size())
        return index == 0 && !m_colors.isEmpty() ? m_colors.at(0) : QColor();
    return m_colors.at(index);
}

// Searched linearly. The returned reference stays valid only until the next call adds an entry.
const QTextCharFormat& Reader::cachedCharFormat(const CharProps& p)
{
    for (const auto& [props, format] : m_formats)
        if (props == p)
            return format;
    // When full, the cache is emptied whole rather than evicting one entry.
    if (m_formats.size() >= 32)
        m_formats.clear();
    m_formats.emplace_back(p, charFormat(p));
    return m_formats.back().second;
}

QTextCharFormat Reader::charFormat(const CharProps& p) const
{
    QTextCharFormat f;
    auto font = m_fonts.constFind(p.font < 0 ? m_deff : p.font);
    // An unknown font number falls back to the \deff font.
    if (font == m_fonts.cend())
        font = m_fonts.constFind(m_deff);
    if (font != m_fonts.cend() && !font->name.isEmpty())
        f.setFontFamilies({font->name});
    // 24 half-points give 12 pt.
    f.setFontPointSize(p.halfPoints / 2.0);
    if (p.bold)
        f.setFontWeight(QFont::Bold);
    if (p.italic)
        f.setFontItalic(true);
    if (p.strike)
        f.setFontStrikeOut(true);
    if (p.underline != RtfUnderline::None)
        SetRtfUnderline(f, p.underline);
    const QColor fg = color(p.fg);
    if (fg.isValid())
        f.setForeground(fg);
    if (p.bg > 0) {
        const QColor bg = color(p.bg);
        if (bg.isValid())
            f.setBackground(bg);
    }
    if (p.vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (p.vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

QTextBlockFormat Reader::blockFormat(const ParaProps& p) const
{
    QTextBlockFormat f;
    f.setAlignment(p.align);
    // Twips become page pixels; zero measures are left unset, so the document defaults apply.
    if (p.li)
        f.setLeftMargin(p.li / qreal(kTwipsPerPixel));
    if (p.ri)
        f.setRightMargin(p.ri / qreal(kTwipsPerPixel));
    if (p.fi)
        f.setTextIndent(p.fi / qreal(kTwipsPerPixel));
    if (p.sb)
        f.setTopMargin(p.sb / qreal(kTwipsPerPixel));
    if (p.sa)
        f.setBottomMargin(p.sa / qreal(kTwipsPerPixel));
    if (p.sl != 0) {
        // Proportional spacing is sl / 240, so \sl360\slmult1 gives 150 percent.
        if (p.slMult && p.sl > 0)
            f.setLineHeight(p.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.sl > 0)
            f.setLineHeight(p.sl / qreal(kTwipsPerPixel), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(-qreal(p.sl) / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    }
    if (!p.tabs.isEmpty())
        f.setTabPositions(p.tabs);
    return f;
}

void Reader::beginPicture()
{
    // Pending text is inserted first, so it stays before the image.
    flushBytes();
    flushText();
    m_pict = RtfPictureData{};
    m_nibble = -1;
}

void Reader::endPicture()
{
    // The budget is what is left of the document total; once that is used up, bitmap pictures are
    // refused.
    RtfPicture picture = DecodeRtfPicture(m_pict, kRtfMaxPicturePixelsTotal - m_picturePixels);
    m_pict = RtfPictureData{};
    if (!picture.valid)
        return;
    if (picture.metafile) {
        // The drawing is shown scaled to the picture's box, so a box beyond the picture
        // limits is drawn smaller rather than allocated whole.
        QSize size = QSizeF(picture.widthPx, picture.heightPx).toSize().expandedTo(QSize(1, 1));
        // Metafile boxes are shrunk to the side limit, then scaled by the square root of budget
        // over area: 8000×6000 with a budget of 25,000,000 becomes 5773×4330.
        const qint64 budget =
            std::min(kRtfMaxPicturePixels, kRtfMaxPicturePixelsTotal - m_picturePixels);
        if (size.width() > kRtfMaxPictureSide || size.height() > kRtfMaxPictureSide)
            size.scale(kRtfMaxPictureSide, kRtfMaxPictureSide, Qt::KeepAspectRatio);
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels > budget && budget > 0) {
            const qreal f = std::sqrt(qreal(budget) / qreal(pixels));
            size = QSize(std::max(1, int(size.width() * f)), std::max(1, int(size.height() * f)));
        }
        if (budget > 0 && size.width() <= kRtfMaxPictureSide &&
            size.height() <= kRtfMaxPictureSide) {
            const QImage drawn = DrawRichTextMetafile(
                picture.kind == RtfPictureKind::EnhancedMetafile, picture.data, size);
            // If drawing fails or exceeds the budget, the transparent placeholder is kept.
            if (!drawn.isNull() && qint64(drawn.width()) * drawn.height() <= budget)
                picture.image = drawn;
        }
    }
    // Only the pixels actually stored are charged, so a placeholder costs one pixel.
    m_picturePixels += qint64(picture.image.width()) * picture.image.height();
    const QString name = RtfImageName(++m_imageSerial);
    m_doc->addResource(QTextDocument::ImageResource, QUrl(name), picture.image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(picture.widthPx);
    f.setHeight(picture.heightPx);
    f.setProperty(kRtfPictureKind, int(picture.kind));
    // The original metafile bytes, map mode and extent stay on the format, so RtfPictureGroup can
    // write them back unchanged.
    if (picture.metafile) {
        f.setProperty(kRtfPictureData, picture.data);
        f.setProperty(kRtfMetafileMapMode, picture.mapMode);
        f.setProperty(kRtfMetafileExtent, picture.extent);
    }
    m_cursor.insertImage(f);
    m_contentSinceBreak = true;
}

} // namespace

bool ReadRtf(const QByteArray& rtf, QTextDocument* doc, QString* error)
{
    if (!doc) {
        if (error)
            *error = QStringLiteral("no document to read into");
        return false;
    }
    // The document is cleared first, and cleared again on failure, so it never holds a partial
    // read.
    doc->clear();
    // A document being read needs no undo history, and one change notice at the end.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor block(doc);
    block.beginEditBlock();
    const bool ok = Reader(rtf, doc).run(error);
    block.endEditBlock();
    if (!ok)
        doc->clear();
    // The caller's undo setting is restored whether or not the read succeeded.
    doc->setUndoRedoEnabled(undo);
    return ok;
}

QString RtfPlainText(const QByteArray& rtf)
{
    QTextDocument doc;
    // Unreadable input gives an empty string.
    if (!ReadRtf(rtf, &doc))
        return {};
    return doc.toPlainText();
}

} // namespace orv
