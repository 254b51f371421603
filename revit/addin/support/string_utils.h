#pragma once

#include <string>
#include <string_view>

namespace VantelPlugins::Utils {

// Between the host's strings and those of the libraries. Both the host's strings and narrow ones
// are UTF-8 here, so only wide strings change on the way.
class StringUtils {
 public:
  static std::string ToStlString(std::string_view text) { return std::string(text); }
  static std::string ToStlStringAsBytes(std::string_view text) { return std::string(text); }
  static std::wstring ToStlWstring(std::string_view text);
  static std::string ToCliString(std::string_view text) { return std::string(text); }
  static std::string ToCliString(std::wstring_view text);

  // The path when it is free, and else the first free one of "a(1).svg", "a(2).svg" and so on.
  static std::string GetUniqueFilename(const std::string& path);
};

}  // namespace VantelPlugins::Utils
