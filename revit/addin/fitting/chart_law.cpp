/*
 * Turns an outline of directions into points on a flat chart. Each edge is cut into short steps
 * along its arc, and each step's start is projected, stored in the shared points and entered by
 * number in the region.
 */
#include "revit/addin/fitting/chart_law.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vantel::Revit::Wendrel {
namespace {

using Host::XYZ;
using SnapshotLib::Geometry::Point2d;

constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kLargestStep = kQuarterTurn / 45;

// The direction may have any length.
Point2d chartPointOf(const XYZ& direction) {
  const double offAxis = std::hypot(direction.X, direction.Y);
  // Straight along the axis there is no sideways direction to keep, and the next line would divide
  // by zero.
  if (offAxis == 0) return {};
  // Direction (1, 0, 1) is 45 degrees off the axis, half a quarter turn, and so lands at (0.5, 0).
  const double stretch = std::atan2(offAxis, direction.Z) / kQuarterTurn / offAxis;
  return {direction.X * stretch, direction.Y * stretch};
}

}  // namespace

void traceOnChart(std::span<const Edge> outline, SnapshotLib::Geometry::Region2d& region,
                  SnapshotLib::Geometry::Points2d& points) {
  region.getPoints()->reserve(outline.size());
  for (const Edge& edge : outline) {
    const XYZ from = edge.from.Normalized(), to = edge.to.Normalized();
    const double angle = from.AngleTo(to);
    // An edge of 5 degrees gives 2.5, rounded up to 3 steps.
    const int steps = angle > kLargestStep ? static_cast<int>(std::ceil(angle / kLargestStep)) : 1;
    // An edge that is walked both ways gives the same points to the bit, and so leaves no gap.
    const auto weight = [&](int step) { return std::sin(angle * step / steps); };
    // The edge's end is left out, because the next edge of the outline starts there.
    for (int step = 0; step < steps; ++step) {
      // The usual division by sin(angle) is not needed, since chartPointOf ignores length.
      const XYZ direction = step == 0 ? from : from * weight(steps - step) + to * weight(step);
      points.addPoint(new Point2d(chartPointOf(direction)));
      // Numbers count from 1: the size after adding is the new point's number.
      region.addPoint(points.size());
      if (edge.isDocking) region.addDockingEdge(static_cast<int>(region.getPoints()->size()));
    }
  }
}

}  // namespace Vantel::Revit::Wendrel
