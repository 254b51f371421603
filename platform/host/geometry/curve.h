#pragma once

#include <optional>
#include <vector>

#include "platform/host/core/element_id.h"
#include "platform/host/geometry/xyz.h"

namespace Host {

// Points closer than this, in feet, do not span a curve.
inline constexpr double kCurveTolerance = 1e-6;

// A bound line or a circular arc.
class Curve {
 public:
  // Unchecked, for the edges of faces. An arc through collinear points acts as a line.
  Curve(const XYZ& start, const XYZ& end, const std::optional<XYZ>& pointOnArc = std::nullopt)
      : start_(start), end_(end), pointOnArc_(pointOnArc) {}

  // 0 is the start, 1 the end.
  const XYZ& GetEndPoint(int index) const { return index == 0 ? start_ : end_; }
  // The point at this share of the curve's length, from 0 to 1.
  XYZ Evaluate(double normalizedParameter) const;
  // From start to end, both exact: two points for a line, steps of at most 5 degrees for an arc.
  std::vector<XYZ> Tessellate() const;
  double Distance(const XYZ& point) const { return nearestPoint(point).DistanceTo(point); }
  // The points that both curves share; of a common stretch, its ends.
  std::vector<XYZ> Intersect(const Curve& other) const;

  ElementId GraphicsStyleId() const { return styleId_; }
  void SetGraphicsStyleId(ElementId styleId) { styleId_ = styleId; }

  // Nothing for a line.
  const std::optional<XYZ>& pointOnArc() const { return pointOnArc_; }
  XYZ nearestPoint(const XYZ& point) const;
  // An arc needs a conformal transform.
  Curve transformed(const Transform& transform) const;

 private:
  XYZ start_;
  XYZ end_;
  std::optional<XYZ> pointOnArc_;
  ElementId styleId_;
};

// Each curve starts where the one before it ends, and the last one ends at the start of the first.
using CurveLoop = std::vector<Curve>;

struct Line {
  // Throws ArgumentException for a line without length.
  static Curve CreateBound(const XYZ& start, const XYZ& end);
};

struct Arc {
  // Throws ArgumentException when the three points lie on one line.
  static Curve Create(const XYZ& start, const XYZ& end, const XYZ& pointOnArc);
};

}  // namespace Host
