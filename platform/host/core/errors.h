#pragma once

#include <stdexcept>

namespace Host {

// The host refuses a value: a line without length, a name that is taken, an unknown id.
struct ArgumentException : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// The call is not allowed now: a change outside a transaction, the use of a deleted element.
struct InvalidOperationException : std::logic_error {
  using std::logic_error::logic_error;
};

// An element is not of the class that the caller needs.
struct InvalidCastException : std::logic_error {
  using std::logic_error::logic_error;
};

// The user cancelled a pick.
struct OperationCanceledException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A document or an add-in cannot be read. The message names the file, and the place in it.
struct FileException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace Host
