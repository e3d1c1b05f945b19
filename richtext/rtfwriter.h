#pragma once
// Writing a QTextDocument as RTF that word processors and old Windows editors read, and that
// ReadRtf reads back with every character and attribute it knows.
//
// The output is Windows-1252 RTF: {\rtf1\ansi\ansicpg1252\deff0\uc1{\fonttbl...}{\colortbl...}
// then one \pard...\par per paragraph. Characters outside Windows-1252 are written as \uN
// followed by one ASCII fallback character (the base letter of an accented letter, else '?').
// Pictures are written as PNG (\pngblip); metafiles keep their original bytes. Every paragraph
// ends with \par, as rich edit controls write it; ReadRtf does not turn the last \par into an
// empty paragraph of its own.
#include <QByteArray>

class QTextDocument;

namespace orv {

QByteArray WriteRtf(const QTextDocument& doc);

} // namespace orv
