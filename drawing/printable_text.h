#pragma once

#include <string>
#include <string_view>

#include "platform/base/text.h"

namespace SnapshotLib::Drawing {

// The text as one line that every output can hold, character for character: a control character
// becomes a blank, and whatever is not a character at all becomes U+FFFD.
inline std::string printableText(std::string_view text) {
  std::string printable;
  printable.reserve(text.size());
  for (size_t position = 0; position < text.size();) {
    char32_t character = platform::nextCodePoint(text, position);
    if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) character = U' ';
    if (character == 0xFFFE || character == 0xFFFF) character = platform::kReplacementCharacter;
    platform::appendUtf8(printable, character);
  }
  return printable;
}

}  // namespace SnapshotLib::Drawing
