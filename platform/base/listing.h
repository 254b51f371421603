#pragma once

#include <span>
#include <string>

namespace platform {

// Writes the paths to the descriptor, one a line, and waits as long as the reader takes. Should
// the process abandon its temporaries meanwhile, a write that waits is interrupted, and what the
// reader has got is known, also if the process then ends in the midst of the lines. A line of no
// more than PIPE_BUF bytes reaches a pipe whole or not at all, and a regular file that takes part
// of a line before a write fails loses that part again, unless another has written after it.
// Returns 0, or the errno of the write that failed.
int listFiles(int descriptor, std::span<const std::string> paths);

}  // namespace platform
