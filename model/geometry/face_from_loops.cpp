/*
 * Turns boundary loops into a face: each triangle becomes two regions, one facing either way, with
 * new scene points as corners, and each item joins its list first, since the list's new size is
 * its number, counted from 1.
 */
#include <algorithm>

#include "model/geometry/triangulation.h"
#include "model/scene/scene.h"

namespace SnapshotLib::Geometry {
namespace {

// The flags must move with their edges: the new edges c-b, b-a and a-c take bc, ab and ca.
Triangle reversed(const Triangle& triangle) {
  const auto& [a, b, c] = triangle.corners;
  const auto [ab, bc, ca] = triangle.isOutlined;
  return {{c, b, a}, {bc, ab, ca}};
}

std::unique_ptr<Region> makeRegion(const Triangle& triangle, Points3d& scenePoints) {
  auto region = std::make_unique<Region>();
  region->getPoints()->reserve(3);
  region->getDockingEdges()->reserve(std::ranges::count(triangle.isOutlined, false));
  for (int k = 0; k < 3; ++k) {
    // Corners are not shared, so one triangle adds six points over its two regions.
    scenePoints.addPoint(new Point3d(triangle.corners[k]));
    region->addPoint(scenePoints.size());
    if (!triangle.isOutlined[k]) region->addDockingEdge(k + 1);
  }
  return region;
}

}  // namespace

Face* Face::makeFromLoops(Scene::Scene3D* scene, Scene::Object* object, std::vector<Loop> loops,
                          int brushNumber) {
  auto* face = new Face;
  object->getFaces()->addFace(face);
  const std::vector<Triangle> triangles = triangulate(loops);
  face->getRegions()->reserve(2 * triangles.size());
  for (const Triangle& front : triangles) {
    for (const Triangle& triangle : {front, reversed(front)}) {
      std::unique_ptr<Region> region = makeRegion(triangle, *scene->getPoints());
      region->setBrushNumber(brushNumber);
      region->setFaceNumber(object->getFaces()->size());
      object->getRegions()->addRegion(region.release());
      face->addRegion(object->getRegions()->size());
    }
  }
  return face;
}

}  // namespace SnapshotLib::Geometry
