#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as they stand in files: the same under every locale.
namespace platform {

// Like "%g", which is also a stream's default format: 0.1, 1.23457e+06.
std::string formatGeneral(double value, int significantDigits = 6);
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
