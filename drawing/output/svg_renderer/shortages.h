#pragma once

#include <cstdint>

// The renderer notes each thread that the system would not start and each allocation that found no
// memory, whichever library asked for it. So it tells these ends of its own by its exit status,
// and no text that a picture makes a library write can pass for them.
namespace SnapshotLib::SvgRenderer {

// Allocations that found no memory so far.
std::uint64_t failedAllocations();

// The exit status for a shortage met so far, a thread's before memory, or 0 for none. It may be
// asked from a signal handler.
int shortageStatus();

// The same for a thread alone.
int threadShortageStatus();

}  // namespace SnapshotLib::SvgRenderer
