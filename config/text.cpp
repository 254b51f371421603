#include "config/text.h"

#include "platform/base/text.h"

namespace cordana {

std::string narrow(const wchar_t* text) {
  std::string utf8 = text ? platform::toUtf8(text) : "";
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
  auto copy = std::make_unique<wchar_t[]>(text.size() + 1);
  text.copy(copy.get(), text.size());
  return copy;
}

std::string inQuotes(const std::string& text) { return '"' + text + '"'; }

std::string Escapes::apply(std::string_view text) const {
  std::string escaped;
  for (const char c : text) {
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

}  // namespace cordana
