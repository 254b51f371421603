#pragma once

#include <string>
#include <utility>

// The log beside a configuration file. The file is not touched before the first message, which
// replaces whatever an earlier run left there.
class ErrorLogWriter {
 public:
  explicit ErrorLogWriter(std::string path) : path_(std::move(path)) {}

  // Adds one line. A log that cannot be written has nowhere to say so, and is skipped.
  void write(const std::string& message);

  // Logs the line, points the user to the log, and throws `thrown` as the std::string it is.
  [[noreturn]] void fail(const std::string& message, const std::string& thrown);

 private:
  std::string path_;
  bool started_ = false;
};
