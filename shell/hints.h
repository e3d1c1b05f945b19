#pragma once
// Tool tips ("hints") of the whole application appear 1200 ms after the mouse rests on a
// control. (The main window suppresses them while the user has switched them off.)

namespace orv {

constexpr int kHintDelayMs = 1200;

// Gives the application the hint delay (once; later calls do nothing).
void InstallHintDelay();

} // namespace orv
