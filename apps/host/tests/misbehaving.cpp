// Preloaded into the program by its tests, to make it misbehave as a library may: the call of fsync
// that MISBEHAVE_OVERFLOW_AT names, counted from 1, recurses until its thread has no stack left,
// and the call of rename that MISBEHAVE_STALL_AT names makes the file "stalled" in the working
// folder and never returns. The program calls both on the thread that writes a shot's files, and
// rename while it holds the lock of its temporary files.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <limits>

namespace {

bool isCallNamedBy(const char* variable, std::atomic<long>& calls) {
  const char* named = std::getenv(variable);
  return named && ++calls == std::atol(named);
}

// Small frames, each of which the compiler must keep and touches, so that the stack runs into the
// page that guards its end, as a library's recursion does. No stack holds the depth at which it
// would stop.
int recurse(long depth) {
  if (depth == std::numeric_limits<long>::max()) return 0;
  volatile char frame[64];
  frame[0] = static_cast<char>(depth);
  return recurse(depth + 1) + frame[0];
}

std::atomic<long> fsyncs, renames;

}  // namespace

extern "C" int fsync(int descriptor) {
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  if (isCallNamedBy("MISBEHAVE_OVERFLOW_AT", fsyncs)) return recurse(0);
  return real(descriptor);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real =
      reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  if (isCallNamedBy("MISBEHAVE_STALL_AT", renames)) {
    close(open("stalled", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    while (true) pause();
  }
  return real(from, to);
}
