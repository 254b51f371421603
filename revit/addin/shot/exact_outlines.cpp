#include "revit/addin/shot/exact_outlines.h"

#include <algorithm>
#include <unordered_set>

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;
using Host::XYZ;

// In feet. A plane that passes the eye more closely is seen edge-on.
constexpr double kEdgeOnDistance = 1e-7;

struct Corner {
  XYZ cameraPoint;
  bool startsDockingEdge;
};

// The part of a polygon that lies ahead of the eye. The cut is outlined.
std::vector<Corner> cornersAhead(const std::vector<XYZ>& cameraPoints,
                                 const std::vector<int>& dockingEdges) {
  std::vector<Corner> corners;
  for (int k = 0; k < std::ssize(cameraPoints); ++k) {
    const XYZ &from = cameraPoints[k], &to = cameraPoints[(k + 1) % cameraPoints.size()];
    const bool isDocking = std::ranges::count(dockingEdges, k + 1) > 0;
    if (from.Z > 0) corners.push_back({from, isDocking});
    if ((from.Z > 0) != (to.Z > 0)) {
      corners.push_back({from + (to - from) * (from.Z / (from.Z - to.Z)), isDocking && to.Z > 0});
    }
  }
  return corners;
}

void appendCorner(Geometry::Region2d& region, Geometry::Points2d& shotPoints,
                  const Corner& corner) {
  const XYZ direction = corner.cameraPoint.Normalized();
  shotPoints.addPoint(new Geometry::Point2d(direction.X, direction.Y));
  region.addPoint(shotPoints.size());
  if (corner.startsDockingEdge) region.addDockingEdge(static_cast<int>(region.getPoints()->size()));
}

void traceSource(Geometry::Region2d& region, Geometry::Points2d& shotPoints,
                 const RegionSources& sources) {
  const std::vector<Corner> corners =
      cornersAhead(sources.cameraPointsOf(region), *sources.of(region).getDockingEdges());
  for (size_t k = 0; k < corners.size(); ++k) {
    appendCorner(region, shotPoints, corners[k]);
    // The ends of an edge that passes close by the eye are nearly opposite, and fix no great
    // circle.
    const XYZ &from = corners[k].cameraPoint, &to = corners[(k + 1) % corners.size()].cameraPoint;
    if (from.Dot(to) >= 0) continue;
    const XYZ along = (to - from).Normalized();
    appendCorner(region, shotPoints,
                 {from - along * from.Dot(along), corners[k].startsDockingEdge});
  }
}

// Of twin regions, the engine too takes the one whose normal points away from the eye.
void appendIfInView(Shot::Shot2d& shot, Geometry::Region2d region, const RegionSources& sources) {
  if (!(sources.planeOf(region).distance > kEdgeOnDistance)) return;
  traceSource(region, *shot.getPoints(), sources);
  if (!region.getPoints()->empty()) shot.getRegions()->addRegion(new Geometry::Region2d(region));
}

}  // namespace

void restoreExactOutlines(Shot::Shot2d& shot, const RegionSources& sources) {
  shot.getPoints()->clear();
  const Geometry::Region* lastSource = nullptr;
  for (Geometry::Region2d* region : *shot.getRegions()) {
    if (region->getPoints()->empty()) continue;
    region->clearPoints();
    region->clearDockingEdges();
    // The parts into which the engine cut a triangle follow one another; the first stands for all.
    const Geometry::Region* source = &sources.of(*region);
    if (source != std::exchange(lastSource, source))
      traceSource(*region, *shot.getPoints(), sources);
  }
}

void appendDroppedRegions(Shot::Shot2d& shot, const RegionSources& sources) {
  std::unordered_set<const Geometry::Region*> drawn;
  for (const Geometry::Region2d* region : *shot.getRegions()) {
    if (!region->getPoints()->empty()) drawn.insert(&sources.of(*region));
  }
  const Scene::Objects& objects = *sources.scene().getObjects();
  for (int i = 0; i < objects.size(); ++i) {
    const Scene::Object& object = *objects.getObject(i);
    for (int k = 0; k < object.getRegions()->size(); ++k) {
      if (drawn.contains(object.getRegions()->getRegion(k))) continue;
      appendIfInView(shot, object.makeBlankShotRegion(i, k), sources);
    }
  }
}

}  // namespace Vantel::Revit::Wendrel
