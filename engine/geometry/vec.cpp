/*
 * Holds the vector operations that need a check before they compute: for a zero length, too few
 * points, a missing component or a number of decimals outside the table.
 */
#include "engine/geometry/vec.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <stdexcept>

namespace SnapshotLib {

Vec3 normalized(const Vec3& v) {
  const double size = length(v);
  if (size == 0) {
    std::cout << "Zero-length vector cannot be normalized\n";
    return v;
  }
  return {v.x / size, v.y / size, v.z / size};
}

double roundToDecimals(double value, int decimals) {
  constexpr std::array kFactors = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  // This has to come before the cast to size_t, where a negative count would turn into a huge one.
  // Two decimals pick the factor 100, and nine are cut to six.
  if (decimals <= 0) return value;
  const double factor = kFactors[std::min<size_t>(decimals, kFactors.size()) - 1];
  return std::round(factor * value) / factor;
}

double angleInDegrees(const Vec3& a, const Vec3& b, int decimals) {
  const double lengthA = length(a);
  const double lengthB = length(b);
  if (lengthA == 0 || lengthB == 0) return 0;
  // Rounding can push the quotient for parallel vectors just past 1, where acos would return NaN.
  const double cosine = std::clamp(dot(a, b) / (lengthA * lengthB), -1.0, 1.0);
  return roundToDecimals(std::acos(cosine) * kDegreesPerRadian, decimals);
}

Vec3 reversedNormal(const Polygon3& polygon) {
  if (polygon.size() < 3) return {};
  return normalized(cross(polygon[1] - polygon[2], polygon[0] - polygon[1]));
}

double component(const Coordinates& v, size_t index) {
  if (index >= v.size()) throw std::out_of_range("invalid vector subscript");
  return v[index];
}

Vec2 toVec2(const Coordinates& v) { return {component(v, 0), component(v, 1)}; }

Vec3 toVec3(const Coordinates& v) { return {component(v, 0), component(v, 1), component(v, 2)}; }

}  // namespace SnapshotLib
