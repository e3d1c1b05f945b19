#pragma once
// The one font dialog of the program: the platform's font dialog (with underline and
// strike-out) with a colour button beside it, since every font of the page and its objects
// carries its colour.
#include "core/font.h"

#include <QString>

class QWidget;

namespace orv {

enum class FontChoice { AnyFont, ScalableOnly };

// Starts from `font` (FontDialogPreset); on OK writes the choice back (FontFromDialog, one
// change notice, none when OK came without a change) and returns true. Cancel leaves the font
// untouched and returns false. ScalableOnly leaves bitmap fonts out of the list.
bool AskFont(QWidget* parent, TFont& font, const QString& title = QStringLiteral("Font"),
             FontChoice choice = FontChoice::AnyFont);

} // namespace orv
