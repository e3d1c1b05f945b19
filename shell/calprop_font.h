#pragma once
// The font choice of the properties dialog: the shared font dialog with its colour button,
// since a page font carries its colour.
#include "platform/ui/fontdialog.h"

namespace orv {

// Presets the dialog with `font`; on OK writes name, size, style and colour back (one change
// notice) and returns true.
inline bool AskFontAndColor(QWidget* parent, TFont& font)
{
    return AskFont(parent, font);
}

} // namespace orv
