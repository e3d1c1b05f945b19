#pragma once
// Connects the text label's commands to their dialogs: the text dialog, the 3D effects
// dialog, the font dialog and the colour dialog. Run once at start-up, after the application
// object exists.

namespace orv {

void InstallLabelDialogs();

} // namespace orv
