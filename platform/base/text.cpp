/*
 * Converts between UTF-8 and wide or UTF-16 text, shortens text and applies backslash escapes.
 * UTF-8 is read through nextCodePoint and converted units are written through appendUtf8, so
 * malformed input becomes U+FFFD in both directions. No state outlives a call.
 */
#include "platform/base/text.h"

namespace platform {
namespace {

bool isScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Joins surrogate pairs, which wide text can hold too when it was built from UTF-16 escapes.
template <class Char>
std::string unitsToUtf8(std::basic_string_view<Char> units) {
  std::string utf8;
  utf8.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    auto c = static_cast<char32_t>(units[i]);
    const auto next = static_cast<char32_t>(i + 1 < units.size() ? units[i + 1] : 0);
    // Shifting by ten leaves the bits that mark a high or a low half. D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = 0x1F600. A lone half goes on to appendUtf8, which replaces it.
    if (c >> 10 == 0xD800 >> 10 && next >> 10 == 0xDC00 >> 10) {
      c = 0x10000 + ((c & 0x3FF) << 10) + (next & 0x3FF);
      ++i;
    }
    appendUtf8(utf8, c);
  }
  return utf8;
}

template <class Char>
std::basic_string<Char> utf8ToUnits(std::string_view utf8) {
  std::basic_string<Char> units;
  units.reserve(utf8.size());
  for (size_t position = 0; position < utf8.size();) {
    char32_t c = nextCodePoint(utf8, position);
    if (sizeof(Char) == 2 && c > 0xFFFF) {
      units += static_cast<Char>(0xD800 + ((c - 0x10000) >> 10));
      // Subtracting 0x10000 would not change the low ten bits, so c is masked as it is.
      c = 0xDC00 + (c & 0x3FF);
    }
    units += static_cast<Char>(c);
  }
  return units;
}

}  // namespace

char32_t nextCodePoint(std::string_view utf8, size_t& position) {
  const auto lead = static_cast<unsigned char>(utf8[position++]);
  if (lead < 0x80) return lead;
  const size_t trailCount = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (lead < 0xC0 || lead > 0xF4 || utf8.size() - position < trailCount) {
    return kReplacementCharacter;
  }
  char32_t c = lead & (0x3F >> trailCount);
  for (const char trail : utf8.substr(position, trailCount)) {
    // Position is still just past the lead byte here, so the next call decodes the following bytes
    // afresh.
    if ((trail & 0xC0) != 0x80) return kReplacementCharacter;
    c = c << 6 | (trail & 0x3F);
  }
  // Rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  constexpr char32_t kSmallestOfLength[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallestOfLength[trailCount] || !isScalarValue(c)) return kReplacementCharacter;
  position += trailCount;
  return c;
}

void appendUtf8(std::string& utf8, char32_t codePoint) {
  const char32_t c = isScalarValue(codePoint) ? codePoint : kReplacementCharacter;
  const int trailCount = (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
  constexpr char32_t kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
  // U+20AC has two trail bytes: 0xE0 | 0x2, then 82 and AC.
  utf8 += static_cast<char>(kLeadBits[trailCount] | c >> 6 * trailCount);
  for (int i = trailCount - 1; i >= 0; --i) utf8 += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
}

std::string shortened(std::string_view utf8, size_t mostBytes) {
  if (utf8.size() <= mostBytes) return std::string(utf8);
  size_t end = 0;
  // The text is longer than mostBytes, so next gets there before the text runs out. With "abcdef"
  // and 4, next stops at 4 and end stays 3.
  for (size_t next = 0;; end = next) {
    nextCodePoint(utf8, next);
    if (next >= mostBytes) break;
  }
  return std::string(utf8.substr(0, end)) + "…";
}

std::string toUtf8(std::wstring_view wide) { return unitsToUtf8(wide); }
std::string toUtf8(std::u16string_view utf16) { return unitsToUtf8(utf16); }
std::wstring toWide(std::string_view utf8) { return utf8ToUnits<wchar_t>(utf8); }
std::u16string toUtf16(std::string_view utf8) { return utf8ToUnits<char16_t>(utf8); }

std::string Escapes::apply(std::string_view text) const {
  std::string escaped;
  for (const char c : text) {
    // Needs a letter for every byte, since the index found in one selects from the other.
    if (const size_t escape = bytes.find(c); escape != bytes.npos) {
      escaped += {'\\', letters[escape]};
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string Escapes::undo(std::string_view text) const {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool startsPair = text[i] == '\\' && i + 1 < text.size();
    // An unknown pair or a final backslash stays as written.
    const size_t escape = startsPair ? letters.find(text[i + 1]) : letters.npos;
    if (escape != letters.npos) {
      plain += bytes[escape];
      ++i;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

}  // namespace platform
