#pragma once

#include <ctime>
#include <string>

namespace Lumivar {

// The present local time, in a short std::strftime format.
inline std::string formatNow(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  return {text, std::strftime(text, sizeof text, format, &local)};
}

}  // namespace Lumivar
