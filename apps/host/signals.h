#pragma once

namespace app {

// From here on SIGINT, SIGTERM and SIGHUP still end the process at once, but leave no temporary
// file behind, and so does a library that aborts or crashes. A closed pipe or a file-size limit
// fails one write and ends nothing.
void handleSignals();

}  // namespace app
