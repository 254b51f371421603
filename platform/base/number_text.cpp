/*
 * Converts doubles to text and back through std::to_chars, std::from_chars and a strtod_l bound to
 * the "C" locale, so the process locale plays no part. Six-digit output first tries integer
 * arithmetic through sixDigitsOf, and an empty result sends the value on to the general
 * conversion. The shortcut must therefore give up whenever its text could differ.
 */
#include "platform/base/number_text.h"

#include <algorithm>
#include <array>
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

// Each power is exact as a double, so multiplying or dividing by one rounds only once. The last is
// needed for 1e-5, which reaches 100,000 at 1e10.
constexpr std::array<double, 11> kPowers = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// "%g" with six digits, for a value that it writes with no exponent; empty where the general
// conversion must decide.
std::string sixDigitsWithoutExponent(double value) {
  const double size = std::abs(value);
  // Smaller sizes are written with an exponent.
  const auto rounded = size >= 1e-4 ? sixDigitsOf(size) : std::nullopt;
  // Rounded up to the next power of ten, it would have one digit less.
  if (!rounded || rounded->digits >= 1'000'000) return {};
  auto number = rounded->digits;
  std::array<char, 6> digits;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, number /= 10) {
    *digit = static_cast<char>('0' + number % 10);
  }
  // Zero or negative when the number starts after the point: 0.00025 gives digits 250000 with 9
  // decimals, so -3 here, and "0." is followed by three zeros and "25".
  const int wholeDigits = 6 - rounded->decimals;
  const char* const first = digits.data();
  const char* end = first + digits.size();
  while (end > first + std::max(wholeDigits, 0) && end[-1] == '0') --end;
  std::array<char, 16> text;  // A sign, "0.", three zeros and six digits at most.
  char* at = text.data();
  if (value < 0) *at++ = '-';
  if (wholeDigits > 0) {
    at = std::copy(first, first + wholeDigits, at);
    if (end > first + wholeDigits) {
      *at++ = '.';
      at = std::copy(first + wholeDigits, end, at);
    }
  } else {
    at = std::fill_n(std::copy_n("0.", 2, at), -wholeDigits, '0');
    at = std::copy(first, end, at);
  }
  return {text.data(), at};
}

}  // namespace

std::optional<SixDigits> sixDigitsOf(double size) {
  // Written as a negation so that NaN is turned away too.
  if (!(size >= 1e-5 && size < 1e6)) return std::nullopt;
  int decimals = 0;
  double scaled = size;
  while (scaled < 1e5) scaled = size * kPowers[++decimals];
  const double whole = std::floor(scaled);
  const double rest = scaled - whole;
  // The product's rounding error could tip a near tie either way.
  if (std::abs(rest - 0.5) < 1e-6) return std::nullopt;
  return SixDigits{static_cast<int64_t>(whole) + (rest < 0.5 ? 0 : 1), decimals};
}

double SixDigits::size() const { return static_cast<double>(digits) / kPowers[decimals]; }

std::string formatGeneral(double value, int significantDigits) {
  if (significantDigits == 6) {
    if (std::string text = sixDigitsWithoutExponent(value); !text.empty()) return text;
  }
  return format(value, std::chars_format::general, significantDigits);
}

std::string formatFixed(double value, int decimals) {
  return format(value, std::chars_format::fixed, decimals);
}

std::string formatTrimmed(double value, int decimals) {
  std::string text = formatFixed(value, decimals);
  // Needs a decimal point in the text, or "100" would shrink to "1". "-0.00" becomes "-0." and
  // then "-0", hence the last check.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string formatShortestFixed(double value) { return format(value, std::chars_format::fixed); }

std::optional<double> parseDouble(std::string_view text) {
  // std::from_chars takes a minus but no plus. In "+-1" the plus stays, so that the text is
  // refused.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

double parseLeadingDouble(const std::string& text, size_t* length) {
  // Made once and kept for later calls.
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
  char* end = nullptr;
  const double value = strtod_l(text.c_str(), &end, classic);
  if (length) *length = static_cast<size_t>(end - text.c_str());
  return value;
}

}  // namespace platform
