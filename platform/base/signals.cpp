/*
 * Tells where a signal came from and names it through sigabbrev_np, which gives null for a number
 * without a name.
 */
#include "platform/base/signals.h"

#include <unistd.h>

#include <cstring>

namespace platform {

// Kernel-raised faults carry a positive si_code.
bool isSentByAnother(const siginfo_t& info) { return info.si_code <= 0 && info.si_pid != getpid(); }

std::string signalName(int number) {
  const char* abbreviation = sigabbrev_np(number);
  return abbreviation ? std::string("SIG") + abbreviation : "signal " + std::to_string(number);
}

const char* signalAbbreviation(int number) {
  const char* abbreviation = sigabbrev_np(number);
  return abbreviation ? abbreviation : "?";
}

}  // namespace platform
