#pragma once

#include <string>

#include "config/call_log/document.h"

namespace json5 {

// JSON5 text with one blank of indent per level. Keys go without quotes, fractions with six
// significant digits, and bytes outside ASCII as they are.
std::string toText(const document& source);

}  // namespace json5
