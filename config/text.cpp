/*
 * Converts configuration texts between wide characters and UTF-8, trimming them on the way, and
 * makes C string copies and quoted texts.
 */
#include "config/text.h"

#include "platform/base/text.h"

namespace cordana {

std::string narrow(const wchar_t* text) {
  std::string utf8 = text ? platform::toUtf8(text) : "";
  // With nothing but '?' in the text, find_last_not_of gives npos, and npos + 1 wraps to 0, so
  // everything is erased.
  utf8.erase(utf8.find_last_not_of('?') + 1);
  utf8.erase(0, utf8.find_first_not_of('?'));
  return utf8;
}

std::wstring widen(std::string_view utf8) {
  std::wstring wide = platform::toWide(utf8);
  wide.erase(0, wide.find_first_not_of(L'\uFEFF'));
  return wide;
}

std::unique_ptr<wchar_t[]> newCString(std::wstring_view text) {
  // make_unique zeroes the array, so the extra element terminates the copy.
  auto copy = std::make_unique<wchar_t[]>(text.size() + 1);
  text.copy(copy.get(), text.size());
  return copy;
}

std::string inQuotes(const std::string& text) { return '"' + text + '"'; }

}  // namespace cordana
