#include "revit/addin/shot/exact_outlines.h"

#include <algorithm>

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;
using Host::XYZ;

void appendCorner(Geometry::Region2d& region, Geometry::Points2d& shotPoints,
                  const XYZ& cameraPoint, bool startsDockingEdge) {
  const XYZ direction = cameraPoint.Normalized();
  shotPoints.addPoint(new Geometry::Point2d(direction.X, direction.Y));
  region.addPoint(shotPoints.size());
  if (startsDockingEdge) region.addDockingEdge(static_cast<int>(region.getPoints()->size()));
}

// Takes the part of the source that lies ahead of the eye. The cut is outlined.
void traceSource(Geometry::Region2d& region, Geometry::Points2d& shotPoints,
                 const RegionSources& sources) {
  const std::vector<XYZ> corners = sources.cameraPointsOf(region);
  const std::vector<int>& dockingEdges = *sources.of(region).getDockingEdges();
  for (int k = 0; k < std::ssize(corners); ++k) {
    const XYZ &from = corners[k], &to = corners[(k + 1) % corners.size()];
    const bool isDocking = std::ranges::count(dockingEdges, k + 1) > 0;
    if (from.Z > 0) appendCorner(region, shotPoints, from, isDocking);
    if ((from.Z > 0) != (to.Z > 0)) {
      const XYZ cut = from + (to - from) * (from.Z / (from.Z - to.Z));
      appendCorner(region, shotPoints, cut, isDocking && to.Z > 0);
    }
  }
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

}  // namespace Vantel::Revit::Wendrel
