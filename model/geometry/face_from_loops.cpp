#include <algorithm>
#include <cmath>

#include "model/geometry/triangulation.h"
#include "model/scene/scene.h"

namespace SnapshotLib::Geometry {
namespace {

bool isSame(const Point3d& a, const Point3d& b) {
  return std::abs(a.getX() - b.getX()) < Point3d::Precision &&
         std::abs(a.getY() - b.getY()) < Point3d::Precision &&
         std::abs(a.getZ() - b.getZ()) < Point3d::Precision;
}

bool isBoundaryEdge(const Point3d& from, const Point3d& to, const std::vector<Loop>& loops) {
  for (const Loop& loop : loops) {
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
      if (!isSame(loop[i], from)) continue;
      if (isSame(loop[(i + 1) % n], to) || isSame(loop[(i + n - 1) % n], to)) return true;
    }
  }
  return false;
}

std::unique_ptr<Region> makeRegion(const Triangle& triangle, const std::vector<Loop>& loops,
                                   Points3d& scenePoints) {
  auto region = std::make_unique<Region>();
  region->getPoints()->reserve(3);
  for (int k = 0; k < 3; ++k) {
    scenePoints.addPoint(new Point3d(triangle[k]));
    region->addPoint(scenePoints.size());
    if (!isBoundaryEdge(triangle[k], triangle[(k + 1) % 3], loops)) region->addDockingEdge(k + 1);
  }
  return region;
}

}  // namespace

Face* Face::makeFromLoops(Scene::Scene3D* scene, Scene::Object* object, std::vector<Loop> loops,
                          int brushNumber) {
  auto* face = new Face;
  object->getFaces()->addFace(face);
  for (const auto& [a, b, c] : triangulate(loops)) {
    for (const Triangle& triangle : {Triangle{a, b, c}, Triangle{c, b, a}}) {
      std::unique_ptr<Region> region = makeRegion(triangle, loops, *scene->getPoints());
      region->setBrushNumber(brushNumber);
      region->setFaceNumber(object->getFaces()->size());
      object->getRegions()->addRegion(region.release());
      face->addRegion(object->getRegions()->size());
    }
  }
  return face;
}

}  // namespace SnapshotLib::Geometry
