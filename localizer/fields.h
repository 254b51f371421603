#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line format that the unit table and the dictionaries share.
namespace verbosk {

inline constexpr std::wstring_view kBlanks = L" \t";

// The lines without their LF or CR LF. The last one needs neither.
std::vector<std::wstring> splitLines(std::wstring_view text);

// Exactly `count` fields, or none when the line has fewer. Blanks and tabs separate them, "//"
// starts a comment, and invisible characters count as blanks. The last field is the rest of the
// line, trailing blanks included.
std::vector<std::wstring> SplitFields(std::wstring line, size_t count);

std::wstring_view trimStart(std::wstring_view text);
std::wstring_view trimEnd(std::wstring_view text, std::wstring_view characters = kBlanks);

// The number that the field starts with, or 0; the same under every locale. An integer beyond the
// range of int gives the nearest one within it.
int leadingInt(std::wstring_view field);
double leadingDouble(std::wstring_view field);

}  // namespace verbosk
