#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as they stand in files: the same under every locale.
namespace platform {

// Like "%g", which is also a stream's default format: 0.1, 1.23457e+06.
std::string formatGeneral(double value, int significantDigits = 6);

// A size rounded to six significant digits as "%g" rounds it: the digits, from 100,000 to
// 1,000,000 (where rounding carried into the next power of ten), and how many of them are decimals.
struct SixDigits {
  int64_t digits = 0;
  int decimals = 0;

  // The number that they stand for, rounded once, as reading their text is.
  double size() const;
};
// Worked out from the nearest integer to the size times a power of ten, which is exact or rounded
// once, far below a unit of the last digit. None for a size outside 0.00001 to 1,000,000, or one
// that lies too near halfway between two roundings for that to tell.
std::optional<SixDigits> sixDigitsOf(double size);
// Like "%.*f", with up to 100 decimals.
std::string formatFixed(double value, int decimals);
// With at most that many decimals, at least 1: no trailing zeros, and never "-0".
std::string formatTrimmed(double value, int decimals);

// The shortest text without an exponent that reads back as the same double.
std::string formatShortestFixed(double value);

// The whole text as a finite decimal number, with an optional sign and no white space.
std::optional<double> parseDouble(std::string_view text);

// std::strtod in the classic locale: reads the number at the start of the text, and gives 0 when
// there is none. `length` receives the count of characters read.
double parseLeadingDouble(const std::string& text, size_t* length = nullptr);

}  // namespace platform
