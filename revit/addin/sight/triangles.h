#pragma once

#include <array>
#include <vector>

#include "model/scene/scene.h"
#include "platform/host/geometry/xyz.h"

namespace Vantel::Revit::Wendrel {

using Corners = std::array<Host::XYZ, 3>;

// A region of the scene. In every list the triangles of a face follow one another.
struct Triangle {
  Corners corners;
  int object;  // Its position in the scene.
  int region;  // Its position in the object.
  int face;    // Rises through the whole scene.
  bool isOpaque;

  SnapshotLib::Geometry::Region& regionIn(const SnapshotLib::Scene::Scene3D& scene) const {
    return *scene.getObjects()->getObject(object)->getRegions()->getRegion(region);
  }
};

// Of a scene whose faces were made from loops, and so of twin regions: the first of each pair,
// which runs counter-clockwise seen from outside.
std::vector<Triangle> trianglesOf(const SnapshotLib::Scene::Scene3D& scene);

// The other region of the pair, for one of `trianglesOf`.
Triangle twinOf(Triangle triangle);

// By the right-hand rule, and as long as twice the area.
inline Host::XYZ areaNormal(const Corners& corners) {
  return (corners[1] - corners[0]).Cross(corners[2] - corners[0]);
}

// Of all points of the triangle, which may be without area.
Host::XYZ nearestPoint(const Corners& corners, const Host::XYZ& to);

// Of the triangle as seen from the origin; positive when its normal points away.
double solidAngle(const Corners& corners);

}  // namespace Vantel::Revit::Wendrel
