#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace cordana {

// UTF-8 without leading and trailing '?', the mark of a character lost in a conversion. A null
// pointer gives an empty text.
std::string narrow(const wchar_t* text);

// Drops the byte-order marks at the start.
std::wstring widen(std::string_view utf8);

std::unique_ptr<wchar_t[]> newCString(std::wstring_view text);

std::string inQuotes(const std::string& text);

}  // namespace cordana
