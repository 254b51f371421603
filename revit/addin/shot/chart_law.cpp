/*
 * Recovers a direction from each shot point, rewrites the point in place on the chart, then bends
 * the region outlines along those directions. The direction list runs parallel to the original
 * points, so points that bending appends have no entry there. Point and edge numbers count from 1.
 */
#include "revit/addin/shot/chart_law.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vantel::Revit::Wendrel {
namespace {

using Host::XYZ;
using SnapshotLib::Geometry::Point2d;
using SnapshotLib::Geometry::Points2d;
using SnapshotLib::Geometry::Region2d;

constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kLargestStep = kQuarterTurn / 45;

XYZ directionOfShotPoint(const Point2d& shotPoint) {
  const double x = shotPoint.getX(), y = shotPoint.getY();
  // Rounding can put a rim point just outside the unit circle, and the root of a negative number
  // would be NaN.
  return {x, y, std::sqrt(std::max(0.0, 1 - x * x - y * y))};
}

Point2d chartPointOf(const XYZ& direction) {
  const double sine = std::hypot(direction.X, direction.Y);
  if (sine == 0) return {};
  // At 30 degrees from the zenith the sine is 0.5 and the chart radius 1/3, so the stretch is 2/3.
  const double stretch = std::atan2(sine, direction.Z) / kQuarterTurn / sine;
  return {direction.X * stretch, direction.Y * stretch};
}

// Appends the chart points that lie strictly between two directions.
void appendArc(const XYZ& from, const XYZ& to, Region2d& region, Points2d& points) {
  const double angle = from.AngleTo(to);
  if (!(angle > kLargestStep)) return;
  const int steps = static_cast<int>(std::ceil(angle / kLargestStep));
  // Perpendicular to the start, in the plane of both directions and towards the end.
  const XYZ heading = from.Cross(to).Cross(from).Normalized();
  for (int step = 1; step < steps; ++step) {
    const double turn = angle * step / steps;
    points.addPoint(new Point2d(chartPointOf(from * std::cos(turn) + heading * std::sin(turn))));
    region.addPoint(points.size());
  }
}

void bendEdges(Region2d& region, const std::vector<XYZ>& directions, Points2d& points) {
  const std::vector<int> corners = std::exchange(*region.getPoints(), {});
  std::vector<int> dockingEdges = std::exchange(*region.getDockingEdges(), {});
  std::ranges::sort(dockingEdges);
  const auto pointCount = [&] { return static_cast<int>(region.getPoints()->size()); };
  for (int k = 0, n = static_cast<int>(corners.size()); k < n; ++k) {
    region.addPoint(corners[k]);
    // The number of the edge that starts at this corner. With two arc points after corner 1, a
    // docking edge 1 becomes edges 1 to 3.
    const int firstPiece = pointCount();
    appendArc(directions.at(corners[k] - 1), directions.at(corners[(k + 1) % n] - 1), region,
              points);
    if (!std::ranges::binary_search(dockingEdges, k + 1)) continue;
    for (int piece = firstPiece; piece <= pointCount(); ++piece) region.addDockingEdge(piece);
  }
}

}  // namespace

void convertToChartLaw(SnapshotLib::Shot::Shot2d& shot) {
  std::vector<XYZ> directions;
  for (Point2d* point : *shot.getPoints()) {
    *point = chartPointOf(directions.emplace_back(directionOfShotPoint(*point)));
  }
  // Needs all directions first, since outlines refer to points by number.
  for (Region2d* region : *shot.getRegions()) bendEdges(*region, directions, *shot.getPoints());
}

XYZ directionOfChartPoint(const Point2d& point) {
  const XYZ outward{point.getX(), point.getY(), 0};
  const double zenithAngle = outward.Length() * kQuarterTurn;
  return outward.Normalized() * std::sin(zenithAngle) + XYZ{0, 0, std::cos(zenithAngle)};
}

}  // namespace Vantel::Revit::Wendrel
