#pragma once

#include <exception>
#include <string>

namespace platform {

inline constexpr const char* kNotEnoughMemory = "There is not enough memory";

// What failed, for a person. A shortage of memory is told in these words, whichever library's
// exception tells of it: std::bad_alloc, or a thread that could not be started for want of room for
// its stack, which the C library reports as a want of resources.
std::string describeFailure(const std::exception& error);
// Of any exception; "Unknown failure" for one that is no std::exception.
std::string describeFailure(const std::exception_ptr& failure);

}  // namespace platform
