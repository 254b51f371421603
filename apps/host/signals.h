#pragma once

namespace app {

// From here on every signal that would end the process still ends it at once, with its status, but
// leaves no temporary file behind, and so does a library that aborts or crashes. What the caller
// ignores stays ignored. A closed pipe or a file-size limit fails one write and ends nothing. The
// two signals that the C library keeps for itself are left to it: 32 ends the process as it would
// have, and 33 ends nothing.
void handleSignals();

}  // namespace app
