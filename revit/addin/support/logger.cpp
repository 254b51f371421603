/*
 * Appends time-stamped lines to a text file whose path is settled once, at construction. Both
 * Print overloads end in append, which builds the whole text before writing it under the lock.
 */
#include "revit/addin/support/logger.h"

#include <fstream>

#include "platform/base/local_time.h"
#include "revit/addin/support/main_cfg.h"

namespace VantelPlugins::Wendrel::Halvane {

using Vantel::Revit::Wendrel::MainCfg;

Logger::Logger() : path_(MainCfg::Instance().getLogFolder()) {
  // A run that lasts past midnight goes on in the file of the day it began.
  path_ /= platform::formatLocalTime("%d_%m_%y") + "-log.txt";
  std::ofstream(path_, std::ios::trunc).close();
}

void Logger::Print(const std::string& text, const std::string& code) { append(text, code + " "); }

void Logger::Print(const std::string& text) { append(text, ""); }

void Logger::append(const std::string& text, const std::string& linePrefix) {
  const std::lock_guard lock(mutex_);
  const std::string head = "[" + platform::formatLocalTime("%H:%M:%S") + "]: " + linePrefix;
  std::string lines = head;
  for (const char character : text) {
    // With code "E1", "a\nb" becomes two lines, each with the same time and "E1".
    lines += character == '\n' ? "\r\n" + head : std::string(1, character);
  }
  std::ofstream(path_, std::ios::binary | std::ios::app) << lines + "\r\n";
}

}  // namespace VantelPlugins::Wendrel::Halvane
