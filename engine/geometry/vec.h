#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// Points and vectors of fixed size, for the engine's loops. A shot depends on the last bit of these
// results, so the order of the operations is part of their contract.
namespace SnapshotLib {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kDegreesPerRadian = 57.29577951308232;
// Coordinates closer than this are the same, in the scene and in the shot.
inline constexpr double kPointsPrecision = 1e-7;

struct Vec2 {
  double x = 0;
  double y = 0;

  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;

  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// The closing edge, from the last point back to the first, is implied.
using Polygon2 = std::vector<Vec2>;
using Polygon3 = std::vector<Vec3>;

inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline double length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(const Vec3& v) { return {-v.x, -v.y, -v.z}; }
inline Vec3 operator*(double s, const Vec3& v) { return {s * v.x, s * v.y, s * v.z}; }
inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(const Vec3& v) { return std::sqrt(dot(v, v)); }

inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Whether every coordinate differs by strictly less than the tolerance.
inline bool isNear(Vec2 a, Vec2 b, double tolerance) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance;
}

inline bool isNear(const Vec3& a, const Vec3& b, double tolerance) {
  return isNear(Vec2{a.x, a.y}, Vec2{b.x, b.y}, tolerance) && std::abs(a.z - b.z) < tolerance;
}

// The zero vector is reported on standard output and comes back unchanged.
Vec3 normalized(const Vec3& v);

// Halves go away from zero. At most 6 decimals are kept; with none asked for, nothing is rounded.
double roundToDecimals(double value, int decimals);

// 0 when either vector has no length.
double angleInDegrees(const Vec3& a, const Vec3& b, int decimals);

// The unit normal against the right-hand rule of the first three points; zero when there are fewer
// or they lie on a line.
Vec3 reversedNormal(const Polygon3& polygon);

// Not finite when the line runs along the plane.
inline Vec3 meetPlane(const Vec3& normal, const Vec3& planePoint, const Vec3& linePoint,
                      const Vec3& direction) {
  return linePoint + dot(planePoint - linePoint, normal) / dot(direction, normal) * direction;
}

// A point or a vector as the public utilities pass it.
using Coordinates = std::vector<double>;

// These three throw std::out_of_range for a component that is not there.
double component(const Coordinates& v, size_t index);
Vec2 toVec2(const Coordinates& v);
Vec3 toVec3(const Coordinates& v);

inline Coordinates toCoordinates(Vec2 v) { return {v.x, v.y}; }
inline Coordinates toCoordinates(const Vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace SnapshotLib
