#pragma once
// The font choice of the dialogs: the platform's font dialog (with underline and strike-out)
// and a colour button beside it, since a font here carries its colour.
#include "platform/font.h"

#include <QString>

class QFont;
class QWidget;

namespace orv {

enum class FontChoice { AnyFont, ScalableOnly };

// Presets the dialog with `font`; on OK writes name, size, style and colour back (one change
// notice) and returns true. ScalableOnly leaves bitmap fonts out of the list.
bool AskFont(QWidget* parent, TFont& font, const QString& title = QStringLiteral("Font"),
             FontChoice choice = FontChoice::AnyFont);

// The QFont that presets the font dialog, and the font a chosen QFont and colour give
// (the size in points as the dialog shows it).
QFont FontDialogPreset(const TFont& font);
TFont FontFromDialog(const QFont& chosen, TColor color, const TFont& before);

} // namespace orv
