#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace VantelPlugins::Wendrel::Halvane {

// The add-in's log, for any thread. The lines of one call stay together; lines that cannot be
// written are dropped.
class Logger {
 public:
  // The first call empties the day's file.
  static Logger& Instance();
  // Throws Host::InvalidOperationException.
  Logger(const Logger&);

  // Each line of the text gets the time, and the code.
  void Print(const std::string& text, const std::string& code);
  void Print(const std::string& text);

 private:
  Logger();

  void append(const std::string& text, const std::string& linePrefix);

  std::filesystem::path path_;
  std::mutex mutex_;
};

}  // namespace VantelPlugins::Wendrel::Halvane
