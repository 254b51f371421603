/*
 * Computes points, distances and crossings for straight lines and circular arcs. An arc is stored
 * as three points, and its circle is derived from them anew whenever an operation needs it; if
 * that fails, the curve is treated as straight. Intersection gathers candidate points from
 * formulas that may overshoot, and then keeps those that lie on both curves. That last test is
 * what makes the results right, so the formulas need not check whether the curves really meet.
 */
#include "platform/host/geometry/curve.h"

#include <algorithm>
#include <numbers>

#include "platform/host/core/errors.h"

namespace Host {
namespace {

// Angles are in radians; a 72nd of a turn is 5 degrees.
constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kLargestArcStep = kFullTurn / 72;

// The circle of an arc. Angles run from the arc's start towards its end, which lies at `sweep`.
struct Circle {
  XYZ centre;
  double radius;
  // Points from the centre to the arc's start, which therefore has angle 0.
  XYZ axisX;
  XYZ axisY;
  double sweep = 0;

  XYZ normal() const { return axisX.Cross(axisY); }
  XYZ at(double angle) const {
    return centre + radius * (std::cos(angle) * axisX + std::sin(angle) * axisY);
  }
  // Moves the range of atan2 to run from 0 to a full turn, so -90 degrees becomes 270. A point off
  // the circle gets the angle of its projection. Rounding can put the start itself just below a
  // full turn instead of at 0.
  double angleOf(const XYZ& point) const {
    const double angle = std::atan2((point - centre).Dot(axisY), (point - centre).Dot(axisX));
    return angle < 0 ? angle + kFullTurn : angle;
  }
};

// Nothing for a curve that is straight.
std::optional<Circle> circleOf(const Curve& curve) {
  if (!curve.pointOnArc()) return std::nullopt;
  const XYZ& start = curve.GetEndPoint(0);
  const XYZ toMiddle = *curve.pointOnArc() - start;
  const XYZ chord = curve.GetEndPoint(1) - start;
  const XYZ normal = toMiddle.Cross(chord);
  // The cross product is the area of a parallelogram on the chord, so dividing by the chord leaves
  // the distance of the middle point from it.
  const double bulge = normal.Length() / chord.Length();
  // Written as a negation so that NaN, as from a chord of length zero, also counts as straight.
  if (!(chord.Length() > kCurveTolerance && bulge > kCurveTolerance)) return std::nullopt;

  // The centre of the circle through three points, relative to the start. For (0,0), (1,1) and
  // (2,0) the normal is (0,0,-2), and the sum (8,-8,0) + (0,8,0) divided by 8 gives (1,0,0), hence
  // radius 1.
  const XYZ toCentre =
      (chord.Dot(chord) * normal.Cross(toMiddle) + toMiddle.Dot(toMiddle) * chord.Cross(normal)) /
      (2 * normal.Dot(normal));
  const XYZ axisX = -toCentre.Normalized();
  // Taking axisY from this normal makes angles grow from the start through the middle point to the
  // end. In the example axisY is (0,1,0), the middle point lies at 90 degrees and the end at 180.
  Circle circle{start + toCentre, toCentre.Length(), axisX, normal.Normalized().Cross(axisX)};
  circle.sweep = circle.angleOf(curve.GetEndPoint(1));
  return std::isfinite(circle.sweep) ? std::optional(circle) : std::nullopt;
}

XYZ spanOf(const Curve& curve) { return curve.GetEndPoint(1) - curve.GetEndPoint(0); }

// The three functions below name the only places where two curves can cross. For curves that miss
// each other they give points that are on one of them alone, or not numbers.

XYZ crossingOfLines(const Curve& line, const Curve& other) {
  // A direction in the plane of both lines and perpendicular to `other`; measuring along it tells
  // how far to go on `line` to reach `other`. Parallel lines make it zero, and the quotient is
  // then not a number.
  const XYZ across = spanOf(other).Cross(spanOf(line).Cross(spanOf(other)));
  const XYZ offset = other.GetEndPoint(0) - line.GetEndPoint(0);
  return line.Evaluate(offset.Dot(across) / spanOf(line).Dot(across));
}

// A sphere serves in place of the circle because the line need not lie in the circle's plane; a
// common point is on the sphere in either case.
std::vector<XYZ> crossingsWithSphere(const Curve& line, const Circle& sphere) {
  const XYZ direction = spanOf(line).Normalized();
  const XYZ& start = line.GetEndPoint(0);
  const XYZ foot = start + (sphere.centre - start).Dot(direction) * direction;
  const double gap = foot.DistanceTo(sphere.centre);
  // When the line misses the sphere the root is taken of 0, and both candidates fall on the foot.
  const double reach = std::sqrt(std::max(0.0, sphere.radius * sphere.radius - gap * gap));
  return {foot - reach * direction, foot + reach * direction};
}

// A common point lies in the other circle's plane, and in the plane where their spheres meet.
std::vector<XYZ> crossingsOfCircles(const Circle& circle, const Circle& other) {
  std::vector<XYZ> points;
  // Finds the angles at which the circle meets a plane, given by a normal of any length and its
  // product with the offset from the centre. The solutions lie symmetrically about the direction
  // of the normal. Clamping keeps a touching plane from failing by rounding.
  const auto cutWithPlane = [&](const XYZ& normal, double offsetFromCentre) {
    const double x = normal.Dot(circle.axisX);
    const double y = normal.Dot(circle.axisY);
    const double cosine = offsetFromCentre / (circle.radius * std::hypot(x, y));
    const double opening = std::acos(std::clamp(cosine, -1.0, 1.0));
    points.push_back(circle.at(std::atan2(y, x) - opening));
    points.push_back(circle.at(std::atan2(y, x) + opening));
  };
  const XYZ apart = other.centre - circle.centre;
  if (circle.normal().Cross(other.normal()).Length() > kCurveTolerance) {
    cutWithPlane(other.normal(), apart.Dot(other.normal()));
  } else if (apart.Length() > kCurveTolerance) {
    // For two circles of radius 5 with centres 6 apart the offset is (36 + 0) / 2 = 18, and the
    // cosine 18 / (5 * 6) = 0.6, so the points lie 3 along the connecting line and 4 to either
    // side. Concentric circles in parallel planes give no candidates.
    const double radii = circle.radius * circle.radius - other.radius * other.radius;
    cutWithPlane(apart, (apart.Dot(apart) + radii) / 2);
  }
  return points;
}

std::vector<XYZ> possibleCrossings(const Curve& a, const Curve& b) {
  const std::optional<Circle> circleA = circleOf(a);
  const std::optional<Circle> circleB = circleOf(b);
  if (circleA && circleB) return crossingsOfCircles(*circleA, *circleB);
  if (circleA) return crossingsWithSphere(b, *circleA);
  if (circleB) return crossingsWithSphere(a, *circleB);
  return {crossingOfLines(a, b)};
}

}  // namespace

XYZ Curve::Evaluate(double normalizedParameter) const {
  // Equal shares of the angle are equal shares of an arc's length.
  if (const auto circle = circleOf(*this)) return circle->at(normalizedParameter * circle->sweep);
  return start_ + normalizedParameter * (end_ - start_);
}

std::vector<XYZ> Curve::Tessellate() const {
  const std::optional<Circle> circle = circleOf(*this);
  if (!circle) return {start_, end_};
  // Rounded up so that no step exceeds the limit: 92 degrees make 19 steps of about 4.8. The ends
  // are added as stored, not computed, so that adjoining edges meet exactly.
  const int steps = static_cast<int>(std::ceil(circle->sweep / kLargestArcStep));
  std::vector<XYZ> points{start_};
  for (int step = 1; step < steps; ++step) {
    points.push_back(circle->at(circle->sweep * step / steps));
  }
  points.push_back(end_);
  return points;
}

std::vector<XYZ> Curve::Intersect(const Curve& other) const {
  std::vector<XYZ> candidates = possibleCrossings(*this, other);
  // End points are the only candidates that can describe a common stretch. They go first so that a
  // computed crossing close to an end is dropped as its duplicate and the exact point is kept.
  candidates.insert(candidates.begin(), {start_, end_, other.start_, other.end_});

  std::vector<XYZ> shared;
  for (const XYZ& point : candidates) {
    const auto isSame = [&](const XYZ& known) { return known.DistanceTo(point) < kCurveTolerance; };
    // Comparisons with NaN are false, so candidates that are not numbers drop out here.
    const bool onBoth =
        Distance(point) < kCurveTolerance && other.Distance(point) < kCurveTolerance;
    if (onBoth && std::ranges::none_of(shared, isSame)) shared.push_back(point);
  }
  return shared;
}

XYZ Curve::nearestPoint(const XYZ& point) const {
  if (const auto circle = circleOf(*this)) {
    // An angle beyond the sweep lies on the missing part of the circle, so the nearer end is the
    // answer.
    if (const double angle = circle->angleOf(point); angle < circle->sweep) {
      return circle->at(angle);
    }
  } else {
    const XYZ span = spanOf(*this);
    const double share = (point - start_).Dot(span) / span.Dot(span);
    // A line without length gives NaN, which fails both comparisons and falls through to the end
    // points.
    if (share > 0 && share < 1) return start_ + share * span;
  }
  return point.DistanceTo(start_) <= point.DistanceTo(end_) ? start_ : end_;
}

Curve Curve::transformed(const Transform& transform) const {
  Curve result = *this;
  result.start_ = transform.OfPoint(start_);
  result.end_ = transform.OfPoint(end_);
  // Moving the three points is enough, since the circle is derived from them; the style comes
  // along with the copy.
  if (pointOnArc_) result.pointOnArc_ = transform.OfPoint(*pointOnArc_);
  return result;
}

Curve Line::CreateBound(const XYZ& start, const XYZ& end) {
  const double length = start.DistanceTo(end);
  // The negation also refuses coordinates that are NaN.
  if (!(length > kCurveTolerance && std::isfinite(length))) {
    throw ArgumentException("A line needs two distinct end points");
  }
  return {start, end};
}

Curve Arc::Create(const XYZ& start, const XYZ& end, const XYZ& pointOnArc) {
  const Curve arc(start, end, pointOnArc);
  // circleOf() decides, so whatever passes here is treated as an arc by the other methods too.
  if (!circleOf(arc)) throw ArgumentException("An arc needs three points that are not on one line");
  return arc;
}

}  // namespace Host
