#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace Host {

class Guid {
 public:
  Guid() = default;
  // Takes 8-4-4-4-12 hexadecimal digits of either case, in braces or not. Throws ArgumentException.
  explicit Guid(std::string_view text);

  // In upper case, without braces.
  const std::string& ToString() const { return text_; }
  auto operator<=>(const Guid&) const = default;

 private:
  std::string text_ = "00000000-0000-0000-0000-000000000000";
};

}  // namespace Host
