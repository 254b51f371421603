#include "config/error_log_writer.h"

#include <fstream>

#include "platform/base/message_box.h"

void ErrorLogWriter::write(const std::string& message) {
  const auto mode = std::exchange(started_, true) ? std::ios::app : std::ios::trunc;
  std::ofstream(path_, mode) << message << '\n';
}

void ErrorLogWriter::fail(const std::string& message, const std::string& thrown) {
  write(message);
  platform::showMessageBox("see error log file", "");
  throw thrown;
}
