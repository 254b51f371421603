#pragma once

#include <exception>
#include <string>

namespace platform {

inline constexpr const char* kNotEnoughMemory = "There is not enough memory";
// The C library reports a want of memory for a new thread's stack and a limit on the processes of
// the user or the system alike, so these words name both.
inline constexpr const char* kThreadCannotStart =
    "Cannot start a thread: there is not enough memory, or the limit on processes is reached";

// What failed, for a person. A shortage of memory is told in these words, whichever library's
// exception tells of it, std::bad_alloc among them, and a thread that could not be started in
// those.
std::string describeFailure(const std::exception& error);
// Of any exception; "Unknown failure" for one that is no std::exception.
std::string describeFailure(const std::exception_ptr& failure);

}  // namespace platform
