#include "config/json/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/base/number_text.h"

namespace json {

int toInt(const std::string& text) {
  char* end = nullptr;
  const long long number = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str()) throw std::invalid_argument("invalid stoi argument");
  if (!std::in_range<int>(number)) throw std::out_of_range("stoi argument out of range");
  return static_cast<int>(number);
}

double toDouble(const std::string& text) {
  size_t length = 0;
  errno = 0;
  const double number = platform::parseLeadingDouble(text, &length);
  if (length == 0) throw std::invalid_argument("invalid stod argument");
  if (errno == ERANGE && (number == 0 || std::isinf(number))) {
    throw std::out_of_range("stod argument out of range");
  }
  return number;
}

std::string toText(double number) {
  if (std::isnan(number)) return "nan";
  std::string text = platform::formatFixed(number, 6);
  if (platform::parseLeadingDouble(text) == number) return text;
  return platform::formatShortestFixed(number);
}

}  // namespace json
