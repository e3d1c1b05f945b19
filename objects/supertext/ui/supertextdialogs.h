#pragma once
// Installs the decorated text's dialogs: properties, font and background colour.
namespace orv {

void InstallSuperTextDialogs();

} // namespace orv
