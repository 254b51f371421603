// Preloaded into the program by its tests, to make it misbehave as a library may: the call of fsync
// that MISBEHAVE_OVERFLOW_AT names, counted from 1, recurses until its thread has no stack left.
// The program calls it on the thread that writes a shot's files, and on the one that saves.

#include <dlfcn.h>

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

std::atomic<long> fsyncs;

}  // namespace

extern "C" int fsync(int descriptor) {
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  if (isCallNamedBy("MISBEHAVE_OVERFLOW_AT", fsyncs)) return recurse(0);
  return real(descriptor);
}
