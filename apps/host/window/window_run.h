#pragma once

#include "apps/host/command_line.h"

namespace app {

// Returns when the person closes the window. Throws std::exception when it cannot be opened.
void runWindow(const CommandLine& line);

}  // namespace app
