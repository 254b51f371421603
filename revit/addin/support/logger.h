#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "revit/access/singleton.h"

namespace VantelPlugins::Wendrel::Halvane {

// The add-in's log, for any thread. The lines of one call stay together; lines that cannot be
// written are dropped. Its first use empties the day's file.
class Logger : public Vantel::Revit::Singleton<Logger> {
 public:
  Logger(const Logger& other) : Singleton(other) {}

  // Each line of the text gets the time, and the code.
  void Print(const std::string& text, const std::string& code);
  void Print(const std::string& text);

 private:
  friend Singleton;
  Logger();

  void append(const std::string& text, const std::string& linePrefix);

  std::filesystem::path path_;
  std::mutex mutex_;
};

}  // namespace VantelPlugins::Wendrel::Halvane
