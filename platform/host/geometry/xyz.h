#pragma once

#include <cmath>

namespace Host {

// A point or a vector of the model: x east, y north, z up, in feet.
struct XYZ {
  double X = 0;
  double Y = 0;
  double Z = 0;

  bool operator==(const XYZ&) const = default;
  constexpr XYZ operator+(const XYZ& other) const {
    return {X + other.X, Y + other.Y, Z + other.Z};
  }
  constexpr XYZ operator-(const XYZ& other) const {
    return {X - other.X, Y - other.Y, Z - other.Z};
  }
  constexpr XYZ operator-() const { return {-X, -Y, -Z}; }
  constexpr XYZ operator*(double factor) const { return {X * factor, Y * factor, Z * factor}; }
  constexpr XYZ operator/(double divisor) const { return {X / divisor, Y / divisor, Z / divisor}; }
  friend constexpr XYZ operator*(double factor, const XYZ& vector) { return vector * factor; }

  constexpr double Dot(const XYZ& other) const { return X * other.X + Y * other.Y + Z * other.Z; }
  constexpr XYZ Cross(const XYZ& other) const {
    return {Y * other.Z - Z * other.Y, Z * other.X - X * other.Z, X * other.Y - Y * other.X};
  }
  double Length() const { return std::sqrt(Dot(*this)); }
  double DistanceTo(const XYZ& other) const { return (*this - other).Length(); }

  // The zero vector stays as it is.
  XYZ Normalized() const {
    const double length = Length();
    return length > 0 ? *this / length : XYZ();
  }

  // From 0 to pi; not a number when either vector is zero.
  double AngleTo(const XYZ& other) const {
    if (*this == XYZ() || other == XYZ()) return NAN;
    return std::atan2(Cross(other).Length(), Dot(other));
  }

  bool IsAlmostEqualTo(const XYZ& other, double tolerance = 1e-9) const {
    return std::abs(X - other.X) <= tolerance && std::abs(Y - other.Y) <= tolerance &&
           std::abs(Z - other.Z) <= tolerance;
  }
};

// A place within the plane of a face, in feet.
struct UV {
  double U = 0;
  double V = 0;
};

// Takes a point from the coordinates of an instance to those of what holds it.
struct Transform {
  XYZ Origin;
  XYZ AxisX{1, 0, 0};
  XYZ AxisY{0, 1, 0};
  XYZ AxisZ{0, 0, 1};

  XYZ OfVector(const XYZ& v) const { return v.X * AxisX + v.Y * AxisY + v.Z * AxisZ; }
  XYZ OfPoint(const XYZ& point) const { return Origin + OfVector(point); }
  // Negative for a mirror image.
  double Determinant() const { return AxisX.Cross(AxisY).Dot(AxisZ); }
  // Whether shapes keep their proportions, so that a circle stays one.
  bool IsConformal() const {
    const double scale = AxisX.Dot(AxisX);
    const XYZ products{AxisX.Dot(AxisY), AxisY.Dot(AxisZ), AxisZ.Dot(AxisX)};
    const XYZ squares{scale, AxisY.Dot(AxisY), AxisZ.Dot(AxisZ)};
    return (products / scale).IsAlmostEqualTo({}) && (squares / scale).IsAlmostEqualTo({1, 1, 1});
  }

  // Applies `inner` first.
  Transform operator*(const Transform& inner) const {
    return {OfPoint(inner.Origin), OfVector(inner.AxisX), OfVector(inner.AxisY),
            OfVector(inner.AxisZ)};
  }
};

}  // namespace Host
