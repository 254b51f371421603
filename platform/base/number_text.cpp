#include "platform/base/number_text.h"

#include <cassert>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

template <class... Options>
std::string format(double value, Options... options) {
  char buffer[512];  // The largest double has 309 digits, the smallest 324 decimals.
  const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value, options...);
  assert(error == std::errc());
  return {buffer, end};
}

}  // namespace

std::string formatGeneral(double value, int significantDigits) {
  return format(value, std::chars_format::general, significantDigits);
}

std::string formatFixed(double value, int decimals) {
  return format(value, std::chars_format::fixed, decimals);
}

std::string formatTrimmed(double value, int decimals) {
  std::string text = formatFixed(value, decimals);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string formatShortestFixed(double value) { return format(value, std::chars_format::fixed); }

std::optional<double> parseDouble(std::string_view text) {
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

double parseLeadingDouble(const std::string& text, size_t* length) {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
  char* end = nullptr;
  const double value = strtod_l(text.c_str(), &end, classic);
  if (length) *length = static_cast<size_t>(end - text.c_str());
  return value;
}

}  // namespace platform
