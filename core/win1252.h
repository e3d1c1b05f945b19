#pragma once
// Windows-1252 text at the boundary of stored bytes, with a fixed table (never the system
// locale): 0x80..0x9F map to their Windows characters, the rest is Latin-1.
#include <QByteArray>
#include <QString>

namespace orv {

QString FromWin1252(const QByteArray& bytes);
QString FromWin1252(const char* data, qsizetype size);
// Characters that Windows-1252 cannot hold become '?'; `lossless` tells whether any did.
QByteArray ToWin1252(const QString& text, bool* lossless = nullptr);
// True when every character of the text has a Windows-1252 byte.
bool FitsWin1252(const QString& text);
// The byte of one character, or -1 when Windows-1252 has none.
int Win1252Byte(char16_t c);
char16_t Win1252Char(unsigned char byte);
// The text as a symbol font's codes: a symbol font numbers its glyphs by byte, so characters
// stored as the bytes 0x80..0x9F (the euro sign for 0x80, ...) are drawn as those codes.
QString SymbolFontCodes(const QString& text);

} // namespace orv
