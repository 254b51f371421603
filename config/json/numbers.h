#pragma once

#include <string>

namespace json {

// Like std::stoi and std::stod, exceptions included, but the same under every locale. Subnormal
// numbers count as in range.
int toInt(const std::string& text);
double toDouble(const std::string& text);

// Fixed notation that reads back as the same double, with six decimals wherever they are enough.
// What is not finite gives "inf", "-inf" or "nan".
std::string toText(double number);

}  // namespace json
