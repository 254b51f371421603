/*
 * Turns an exception into words for a person: the pointer overload rethrows to recover the type,
 * and the other tells shortages apart before it falls back to what().
 */
#include "platform/base/failure.h"

#include <new>
#include <system_error>

namespace platform {

std::string describeFailure(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return kNotEnoughMemory;
  if (const auto* systemError = dynamic_cast<const std::system_error*>(&error)) {
    const std::error_code code = systemError->code();
    if (code == std::errc::not_enough_memory) return kNotEnoughMemory;
    if (code == std::errc::resource_unavailable_try_again) return kThreadCannotStart;
  }
  return error.what();
}

std::string describeFailure(const std::exception_ptr& failure) {
  try {
    // The pointer must not be null, as std::rethrow_exception requires.
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return describeFailure(error);
  } catch (...) {
    return "Unknown failure";
  }
}

}  // namespace platform
