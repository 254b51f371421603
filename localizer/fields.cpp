/*
 * Cuts text into lines and lines into fields, and reads the number at the start of a field. The
 * trim functions return views into their argument, which must outlive the result; splitLines and
 * SplitFields return copies.
 */
#include "localizer/fields.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <utility>

#include "platform/base/number_text.h"
#include "platform/base/text.h"

namespace verbosk {
namespace {

// Controls, spaces and zero-width format characters, but not the tab. The C library's own classes
// would depend on the locale.
constexpr std::pair<wchar_t, wchar_t> kInvisibleRanges[] = {
    {0x00, 0x08},     {0x0A, 0x1F},     {0x7F, 0xA0},     {0xAD, 0xAD},     {0x061C, 0x061C},
    {0x1680, 0x1680}, {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F},
    {0x3000, 0x3000}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}};

bool isInvisible(wchar_t c) {
  return std::ranges::any_of(
      kInvisibleRanges, [c](const auto& range) { return range.first <= c && c <= range.second; });
}

}  // namespace

std::vector<std::wstring> splitLines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  while (!text.empty()) {
    std::wstring& line = lines.emplace_back(text.substr(0, text.find(L'\n')));
    // Must run before the CR is removed, while the line still has its full length. The minimum
    // covers a last line without LF. "a\n\nb\n" gives "a", "" and "b".
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (line.ends_with(L'\r')) line.pop_back();
  }
  return lines;
}

std::vector<std::wstring> SplitFields(std::wstring line, size_t count) {
  // Done before the splitting, so that a no-break space or a byte order mark separates fields too.
  std::ranges::replace_if(line, isInvisible, L' ');
  std::wstring_view rest = std::wstring_view(line).substr(0, line.find(L"//"));
  std::vector<std::wstring> fields;
  while (fields.size() < count) {
    rest = trimStart(rest);
    if (rest.empty()) return {};
    const bool isLast = fields.size() + 1 == count;
    fields.emplace_back(isLast ? rest : rest.substr(0, rest.find_first_of(kBlanks)));
    rest.remove_prefix(fields.back().size());
  }
  return fields;
}

std::wstring_view trimStart(std::wstring_view text) {
  // For a text of nothing but blanks the search gives npos, which substr would reject with an
  // exception.
  return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

std::wstring_view trimEnd(std::wstring_view text, std::wstring_view characters) {
  // When nothing is left to keep, npos + 1 wraps to 0 and the result is empty.
  return text.substr(0, text.find_last_not_of(characters) + 1);
}

int leadingInt(std::wstring_view field) {
  // The copy supplies the terminating zero that wcstoll needs. For 99999999999999999999 it returns
  // the largest long long, which the clamp turns into INT_MAX.
  const long long number = std::wcstoll(std::wstring(field).c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

double leadingDouble(std::wstring_view field) {
  return platform::parseLeadingDouble(platform::toUtf8(field));
}

}  // namespace verbosk
