#pragma once

#include <csignal>
#include <string>

namespace platform {

// The signals by which a process ends of itself: a fault, an abort, a library's trap or a failed
// system call. One of them may also be sent by another process, which then asks for the end.
inline constexpr int kFaultSignals[] = {SIGABRT, SIGTRAP, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGSYS};

constexpr bool isFaultSignal(int number) {
  for (const int fault : kFaultSignals) {
    if (fault == number) return true;
  }
  return false;
}

// Whether another process sent the signal, as kill does, rather than the kernel for what this
// process did, or this process itself.
bool isSentByAnother(const siginfo_t& info);

// "SIGTERM", or "signal 40" where the signal has no name of its own.
std::string signalName(int number);

// The name without "SIG", or "?": for a signal handler, which may not allocate.
const char* signalAbbreviation(int number);

}  // namespace platform
