// ShotCreator: from the visible polygons of an object to outlines in the shot.

#include <algorithm>
#include <stdexcept>

#include "engine/cmd/cmd_manager.h"
#include "engine/geometry/model_points.h"
#include "engine/projection/camera_frame.h"
#include "engine/projection/shot_creator.h"

namespace SnapshotLib::Algorithm {
namespace {

using Geometry::EdgeStartPoint2d;
using Geometry::EdgeStartPoint3d;
using Part = std::vector<EdgeStartPoint2d>;

constexpr double kShortestEdge = 0.0001;  // In scene units.
// The edges of a region that the eye lies on pass close by it, and bend sharply in the shot.
constexpr int64_t kEyeRegionFactor = 300;
constexpr int64_t kRefinementLimit = 1000;  // More pieces than this are not doubled.

struct DockingSegment {
  Vec3 start;
  Vec3 end;
  double size = length(end - start);

  // The end does not count: the edge that starts there is another one.
  bool holds(const Vec3& point) const {
    if (isNear(point, start, kPointsPrecision)) return true;
    // The way from start to end by the point is as long as the segment only if the point lies on
    // it, so one sum checks both the line and its ends.
    return !isNear(point, end, kPointsPrecision) &&
           std::abs(length(point - start) + length(point - end) - size) < kPointsPrecision;
  }
};

std::vector<DockingSegment> dockingSegments(const std::vector<int>* numbers,
                                            const Polygon3& outline) {
  std::vector<DockingSegment> segments;
  if (!numbers) return segments;
  for (const int number : *numbers) {
    if (number < 1 || outline.empty()) throw std::out_of_range("invalid vector subscript");
    // Numbers count from 1, and the last edge closes the outline: with four points, number 4 runs
    // from outline[3] to outline[0].
    segments.push_back({outline[(number - 1) % outline.size()], outline[number % outline.size()]});
  }
  return segments;
}

// Points that fall on the one before them are dropped.
Part projectChain(const std::vector<EdgeStartPoint3d>& chain,
                  const std::vector<DockingSegment>& docking, const CameraFrame& camera,
                  Vec2 (*toShot)(const Vec3&)) {
  Part part;
  part.reserve(chain.size());
  for (const EdgeStartPoint3d& point : chain) {
    const Vec3 scenePoint = toVec(point);
    const Vec2 shotPoint = toShot(camera.toCamera(scenePoint));
    // The comparison is with the last point kept, so many tiny steps still add up to a new point.
    // The negated form also drops a point whose distance is NaN.
    if (!part.empty() && !(length(shotPoint - toVec(part.back())) >= kPointsPrecision)) continue;
    // The polygon may be just a part of the region, so an edge counts as docking by where its
    // start lies on the region's own outline, in scene space.
    part.emplace_back(shotPoint.x, shotPoint.y)
        .setHasEdge(std::ranges::none_of(
            docking, [&](const DockingSegment& segment) { return segment.holds(scenePoint); }));
  }
  return part;
}

bool hasGapAbove(const Part& part, double limit) {
  for (size_t i = 0; i < part.size(); ++i) {
    // The modulo brings in the gap from the last point back to the first, as the part is a closed
    // outline.
    if (length(toVec(part[(i + 1) % part.size()]) - toVec(part[i])) > limit) return true;
  }
  return false;
}

// Doubles the pieces until no gap is too large. All parts get as many as the neediest, so that the
// edges they share still match.
template <typename Project>
std::vector<Part> projectRefined(const std::vector<Polygon3>& polygons, int64_t firstPieces,
                                 double largestGap, Project project) {
  std::vector<Part> parts(polygons.size());
  std::vector<int64_t> pieces(polygons.size(), firstPieces);
  for (size_t i = 0; i < polygons.size(); ++i) {
    parts[i] = project(polygons[i], pieces[i]);
    // The limit is tested before doubling, so the count can end above it: 300 pieces become 600
    // and then 1200, and stop there even if a gap remains.
    while (largestGap > 0 && pieces[i] <= kRefinementLimit && hasGapAbove(parts[i], largestGap)) {
      parts[i] = project(polygons[i], pieces[i] *= 2);
    }
  }
  for (size_t i = 0; i < polygons.size(); ++i) {
    // This loop leaves the counts as they are, so each round finds the same maximum, and parts
    // already at it keep their projection.
    const int64_t most = std::ranges::max(pieces);
    if (pieces[i] < most) parts[i] = project(polygons[i], most);
  }
  return parts;
}

// 0 when refinement is off.
double largestGapIn(bool radial) {
  const double setting = Cmd::CmdManager::maxSegmentsLength;
  if (!(setting > 0 && setting <= 1)) return 0;
  // A setting of 0.1 allows gaps of 0.1 in the radial shot and 0.2 in the square one.
  return radial ? setting : 2 * setting;
}

int64_t firstPiecesFor(bool holdsEye) {
  // A setting of 2 gives 2 pieces, or 600 for a region that the eye lies on. Anything below 1
  // counts as 1, because splitPoints divides by the number of pieces.
  return std::max(Cmd::CmdManager::minSegmentsNumber, 1) * (holdsEye ? kEyeRegionFactor : 1);
}

}  // namespace

// Entry r of the regions holds the polygons of the object's region r, and the result keeps that
// order. eyeRegions_ is filled by settleEye, which therefore has to run first.
ShotCreator::ProjectedObject ShotCreator::projectPoints(const Scene::Object& object,
                                                        const std::vector<VisibleRegion>& regions,
                                                        ProjectionType type) const {
  // 2 and 3 are second names of the two projections.
  const int typeNumber = static_cast<int>(type);
  ProjectedObject projected(regions.size());
  // An unknown type gives one empty entry for each region, not an error.
  if (regions.empty() || typeNumber < 0 || typeNumber > 3) return projected;
  const bool radial = typeNumber % 2 == 0;
  const auto project = radial ? projectPointsRadial : projectPointsSquare;

  const CameraFrame camera(*view_->getOrientation());
  for (int r = 0; r < std::ssize(regions); ++r) {
    const Geometry::Region& region = *object.getRegions()->getRegion(r);
    const Polygon3 outline = outlineOf(region, points_);
    projected[r] =
        projectRefined(regions[r], firstPiecesFor(eyeRegions_.contains(&region)),
                       largestGapIn(radial), [&](const Polygon3& polygon, int64_t pieces) {
                         return project(region.getDockingEdges(), polygon, outline, camera, pieces);
                       });
  }
  return projected;
}

std::vector<EdgeStartPoint3d> ShotCreator::splitPoints(const EdgeNumbers* dockingEdges,
                                                       const Polygon3& polygon, int64_t pieces) {
  std::vector<EdgeStartPoint3d> points;
  points.reserve(polygon.size() * (pieces + 1));
  for (int k = 0; k < std::ssize(polygon); ++k) {
    const Vec3 edge = polygon[(k + 1) % polygon.size()] - polygon[k];
    const double size = length(edge);
    // A single edge this short discards the whole polygon, and its part of the shot comes out
    // empty.
    if (size < kShortestEdge) return {};
    const Vec3 direction = normalized(edge);
    const bool isDocking = dockingEdges && std::ranges::count(*dockingEdges, k + 1) > 0;
    // The end of an edge is left to the next edge as its start: length 1 in 4 pieces gives 0,
    // 0.25, 0.5 and 0.75. In 10 pieces the rounded steps add up to just under 1, so an eleventh
    // point slips in, for which the reserve above has room.
    for (double along = 0; along < size; along += size / pieces) {
      const auto [x, y, z] = polygon[k] + along * direction;
      points.emplace_back(x, y, z).setHasEdge(!isDocking);
    }
  }
  return points;
}

Part ShotCreator::projectPointsRadial(const EdgeNumbers* dockingEdges, const Polygon3& polygon,
                                      const Polygon3& outline, const CameraFrame& camera,
                                      int64_t pieces) {
  return projectChain(splitPoints(dockingEdges, polygon, pieces),
                      dockingSegments(dockingEdges, outline), camera, toRadialShot);
}

Part ShotCreator::projectPointsSquare(const EdgeNumbers* dockingEdges, const Polygon3& polygon,
                                      const Polygon3& outline, const CameraFrame& camera,
                                      int64_t pieces) {
  return projectChain(splitPoints(dockingEdges, polygon, pieces),
                      dockingSegments(dockingEdges, outline), camera, toSquareShot);
}

}  // namespace SnapshotLib::Algorithm
