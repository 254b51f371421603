#pragma once

#include "apps/host/command_line.h"

namespace app {

// Picks, shoots and saves without a display. False when a part of that failed; standard error then
// says why. Throws std::exception when the work cannot begin.
bool runBatch(const CommandLine& line);

}  // namespace app
