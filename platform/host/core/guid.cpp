/*
 * Brings the text of a GUID into one spelling, upper case without braces, so that GUIDs can be
 * compared as plain strings.
 */
#include "platform/host/core/guid.h"

#include <algorithm>

#include "platform/host/core/errors.h"

namespace Host {
namespace {

char toUpperHex(char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; }

bool fitsPlace(char c, char place) {
  return place == '-' ? c == '-' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

}  // namespace

Guid::Guid(std::string_view text) {
  const bool inBraces = text.starts_with('{') && text.ends_with('}');
  std::string digits(inBraces ? text.substr(1, text.size() - 2) : text);
  std::ranges::transform(digits, digits.begin(), toUpperHex);
  // At this point text_ still holds its default, which serves as the pattern: lengths must match
  // and hyphens must fall in the same places.
  if (!std::ranges::equal(digits, text_, fitsPlace)) {
    throw ArgumentException("\"" + std::string(text) + "\" is not a GUID");
  }
  text_ = std::move(digits);
}

}  // namespace Host
