#pragma once

#include <string>
#include <string_view>

// Narrow text is UTF-8 throughout. No conversion fails or depends on a locale: whatever is not a
// Unicode scalar value becomes U+FFFD.
namespace platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the character at `position`, which lies inside the text, and steps past it. A byte that
// starts no valid sequence is stepped over alone.
char32_t nextCodePoint(std::string_view utf8, size_t& position);
void appendUtf8(std::string& utf8, char32_t codePoint);
// The text when it has no more than `mostBytes` bytes; else its start, of whole characters and
// fewer bytes than that, and an ellipsis.
std::string shortened(std::string_view utf8, size_t mostBytes);

std::string toUtf8(std::wstring_view wide);
std::string toUtf8(std::u16string_view utf16);
std::wstring toWide(std::string_view utf8);
std::u16string toUtf16(std::string_view utf8);

// A set of backslash escapes: bytes[i] is written as a backslash and letters[i].
struct Escapes {
  std::string_view bytes;
  std::string_view letters;

  std::string apply(std::string_view text) const;
  std::string undo(std::string_view text) const;
};

}  // namespace platform
