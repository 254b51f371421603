/*
 * Keeps the box of an outline, and that of a whole face, in step with the points they are made
 * from.
 */
#include "engine/depth_sort/object_data.h"

namespace SnapshotLib::Algorithm {

void ProjectedPolygonData::setPoints(Polygon2 points) {
  points_ = std::move(points);
  if (points_.empty()) return;
  // Drops the old box first; otherwise it could grow but not shrink when points are replaced.
  bounds_ = {};
  for (const Vec2 point : points_) bounds_.include(point);
}

int ObjectData::idCounter = 1;

void ObjectData::setProjectedPolygons(std::vector<ProjectedPolygonData> polygons) {
  projected_ = std::move(polygons);
  calculateProjectedBounds2D();
}

void ObjectData::calculateProjectedBounds2D() {
  if (projected_.empty()) return;
  projectedBounds_ = {};
  for (const ProjectedPolygonData& polygon : projected_) {
    projectedBounds_.include(polygon.getBounds());
  }
}

}  // namespace SnapshotLib::Algorithm
