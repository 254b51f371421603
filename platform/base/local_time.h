#pragma once

#include <ctime>
#include <string>

namespace platform {

// In a short std::strftime format.
inline std::string formatLocalTime(const char* format, std::time_t time = std::time(nullptr)) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[64];
  return {text, std::strftime(text, sizeof text, format, &local)};
}

}  // namespace platform
