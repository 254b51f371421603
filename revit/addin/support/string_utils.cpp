/*
 * Does the conversions that change the encoding, through the platform's text helpers, and the
 * search for a file name not yet taken.
 */
#include "revit/addin/support/string_utils.h"

#include "platform/base/text.h"
#include "revit/addin/support/folders.h"

namespace VantelPlugins::Utils {

std::wstring StringUtils::ToStlWstring(std::string_view text) { return platform::toWide(text); }

std::string StringUtils::ToCliString(std::wstring_view text) { return platform::toUtf8(text); }

std::string StringUtils::GetUniqueFilename(const std::string& path) {
  const std::filesystem::path wanted = path;
  std::filesystem::path candidate = wanted;
  for (int number = 1; Lumivar::isFile(candidate); ++number) {
    // Built from the wanted stem, not the last candidate: after "a(1).svg" comes "a(2).svg", not
    // "a(1)(2).svg".
    candidate.replace_filename(wanted.stem().string() + "(" + std::to_string(number) + ")" +
                               wanted.extension().string());
  }
  return candidate;
}

}  // namespace VantelPlugins::Utils
