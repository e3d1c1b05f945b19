#pragma once

namespace orv {

// Starts the program and runs its event loop; returns the exit status.
int RunOrvanel(int argc, char** argv);

} // namespace orv
