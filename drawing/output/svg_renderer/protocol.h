#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "platform/base/signals.h"

// What the drawing library and the program that renders foreign SVG files for it agree on.
//
//     svg-renderer SVG FONT WIDTH HEIGHT DPI
//
// The program lies beside the library. It prints the PNG file as Base64 text, followed by a line
// for each thing that the SVG names but the PNG lacks, with the reason; or else a reason on
// standard error. Every failure but those below is the picture's, and so is one for memory within
// the bound that the renderer is given.
namespace SnapshotLib::Utils {

// Exit statuses.
inline constexpr int kRendererHasNoCanvas = 2;
// Another process sent one of the signals below; standard error names it.
inline constexpr int kRendererEndedFromOutside = 3;
// The system would not start a thread.
inline constexpr int kRendererHasNoThread = 4;
// An allocation found no memory, and the picture could not be drawn without it.
inline constexpr int kRendererHasNoMemory = 5;

// The signals by which the renderer may end of itself: a fault, an abort, its processor time. Any
// other comes from outside.
constexpr bool isRenderersOwnEnd(int signal) {
  return platform::isFaultSignal(signal) || signal == SIGXCPU;
}

// The least of the bounds on memory that this process has, RLIM_INFINITY when there is none.
inline rlim_t leastMemoryLimit() {
  rlim_t least = RLIM_INFINITY;
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (getrlimit(resource, &limit) == 0) least = std::min(least, limit.rlim_cur);
  }
  return least;
}

}  // namespace SnapshotLib::Utils
