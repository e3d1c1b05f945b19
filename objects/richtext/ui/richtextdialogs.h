#pragma once
// Connects the rich text object's commands to their windows: the rich text editor and the
// colour dialog. Run once at start-up, after the application object exists.
namespace orv {

void InstallRichTextDialogs();

} // namespace orv
