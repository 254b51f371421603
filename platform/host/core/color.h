/*
 * Holds a colour as three 8-bit channels, black by default.
 */
#pragma once

#include <cstdint>

namespace Host {

struct Color {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;

  bool operator==(const Color&) const = default;
};

}  // namespace Host
