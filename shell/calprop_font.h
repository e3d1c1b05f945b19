#pragma once
// The font choice of the properties dialog: the platform's font dialog with a colour button
// beside it, since a page font carries its colour.
#include "platform/font.h"

class QWidget;

namespace orv {

// Presets the dialog with `font`; on OK writes name, size, style and colour back (one change
// notice) and returns true.
bool AskFontAndColor(QWidget* parent, TFont& font);

// The QFont that presets the font dialog, and the font a chosen QFont and colour give
// (the size in points as the dialog shows it).
QFont FontDialogPreset(const TFont& font);
TFont FontFromDialog(const QFont& chosen, TColor color, const TFont& before);

} // namespace orv
