#pragma once

#include <array>
#include <cmath>
#include <random>
#include <vector>

// A generated city, as plain numbers: lengths in feet, z up, the ground at z = 0.
namespace city {

using Point = std::array<double, 3>;
using Loop = std::vector<Point>;

struct Box {
  Point low;
  Point high;
};

inline constexpr int kFacesPerBox = 6;
inline constexpr double kGridStep = 90;
// On the street crossing in the middle, 0.001 mm above the ground.
inline constexpr Point kEye = {0, 0, 0.001 / 304.8};

// Boxes 30 to 55 wide and 20 to 120 high, row by row on a square grid. The same on every platform.
inline std::vector<Box> makeBoxes(int count, unsigned seed = 1) {
  std::mt19937 random(seed);
  const auto between = [&random](double low, double high) {
    return low + (high - low) * (random() / 4294967296.0);
  };
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  std::vector<Box> boxes;
  for (int i = 0; i < count; ++i) {
    const double x = (i % side - side / 2 + 0.5) * kGridStep;
    const double y = (i / side - side / 2 + 0.5) * kGridStep;
    const double halfWidth = between(30, 55) / 2;
    const double halfDepth = between(30, 55) / 2;
    const double height = between(20, 120);
    boxes.push_back({{x - halfWidth, y - halfDepth, 0}, {x + halfWidth, y + halfDepth, height}});
  }
  return boxes;
}

// Floor, roof and four walls, each counter-clockwise seen from outside.
inline std::array<Loop, kFacesPerBox> facesOf(const Box& box) {
  const auto [x0, y0, z0] = box.low;
  const auto [x1, y1, z1] = box.high;
  return {{{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}},
           {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}},
           {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}},
           {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}},
           {{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}},
           {{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}}};
}

}  // namespace city
