/*
 * Converts between Windows-1252 bytes and UTF-16 text through one fixed 32-entry table that covers
 * only the bytes 0x80..0x9F; every other byte maps to the code point with the same number.
 * Win1252Char and Win1252Byte are the single-character pair, and the string functions only loop
 * over them, so the table and the rule for its unassigned bytes live in those two alone.
 */
#include "core/win1252.h"

namespace orv {

namespace {
// 0x80..0x9F; 0 marks the five bytes without a character (they decode as the C1 control).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

char16_t Win1252Char(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0)
        return kHigh[byte - 0x80];
    return char16_t(byte);
}

int Win1252Byte(char16_t c)
{
    // Bytes below 0x80 and 0xA0..0xFF are their own code points (U+00E9 gives 0xE9), so only other
    // characters need the search through the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    // The five unassigned bytes round-trip as their C1 controls.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0)
        return int(c);
    return -1;
}

QString SymbolFontCodes(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // A table character always lies at U+0100 or above, so only those are looked up; one with
        // a byte in 0x80..0x9F is replaced by the code of that byte, and all other characters are
        // kept as they are.
        const int b = c.unicode() >= 0x100 ? Win1252Byte(c.unicode()) : -1;
        if (b >= 0x80 && b <= 0x9F)
            c = QChar(char16_t(b));
    }
    return out;
}

QString FromWin1252(const char* data, qsizetype size)
{
    QString s(size, Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = QChar(Win1252Char(static_cast<unsigned char>(data[i])));
    return s;
}

QString FromWin1252(const QByteArray& bytes)
{
    return FromWin1252(bytes.constData(), bytes.size());
}

QByteArray ToWin1252(const QString& text, bool* lossless)
{
    QByteArray out;
    out.reserve(text.size());
    bool ok = true;
    for (QChar c : text) {
        const int b = Win1252Byte(c.unicode());
        // Each character gives exactly one byte, '?' included; a character outside the Basic
        // Multilingual Plane is two UTF-16 units with no byte each, so it becomes two '?'.
        if (b < 0) {
            ok = false;
            out.append('?');
        } else {
            out.append(char(b));
        }
    }
    if (lossless)
        *lossless = ok;
    return out;
}

bool FitsWin1252(const QString& text)
{
    for (QChar c : text)
        if (Win1252Byte(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace orv
