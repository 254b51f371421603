#pragma once

#include <optional>
#include <string>

#include "config/json/value.h"

namespace json::parser5 {

// Reading, copying and freeing a tree all recurse, so deeper nesting counts as a syntax error.
inline constexpr int kMaxNesting = 1000;

// Reads a JSON5 document in UTF-8. A syntax error gives no value, and its message in `error`. A
// number that no double can hold throws std::out_of_range.
std::optional<value> parse(const std::string& text, std::string* error = nullptr);

}  // namespace json::parser5
