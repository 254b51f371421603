#pragma once

namespace app {

// From here on this thread, and every thread that the process starts, has a stack of its own for
// the handlers of fault signals, so that a thread that overflows its stack ends the run as any
// fault does. A thread that can get no such stack does not start, as for want of its own stack.
void giveEachThreadAStackForFaults();

}  // namespace app
