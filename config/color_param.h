#pragma once

// Four components in the order of the file, which gives them no meaning or range.
struct ColorParam {
  static constexpr int kComponentCount = 4;

  ColorParam() = default;
  ColorParam(int first, int second, int third, int fourth)
      : c0(first), c1(second), c2(third), c3(fourth) {}

  bool operator==(const ColorParam&) const = default;

  int c0 = -1;
  int c1 = -1;
  int c2 = -1;
  int c3 = -1;
};
