#pragma once
// Connects the text label's commands to their dialogs: the text dialog, the 3D effects
// dialog, the font dialog and the colour dialog. Run once at start-up, after the application
// object exists.
#include "platform/font.h"

#include <QFont>

namespace orv {

void InstallLabelDialogs();

// The font dialog's view of a label font and back; the colour stays the label's.
QFont FontForDialog(const TFont& font);
void TakeDialogFont(TFont& font, const QFont& chosen);

} // namespace orv
