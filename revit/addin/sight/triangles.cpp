/*
 * Flattens the regions of a scene into one list of triangles, and answers geometric questions
 * about a single triangle. trianglesOf takes every other region, and twinOf leads from such a
 * triangle to the region that was skipped. The geometry reads nothing but corners and builds on
 * areaNormal, so the order of the corners decides the sign of solidAngle but does not matter to
 * nearestPoint.
 */
#include "revit/addin/sight/triangles.h"

#include <algorithm>

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;
using Host::XYZ;

Corners cornersOf(const Geometry::Region& region, const Geometry::Points3d& points) {
  Corners corners;
  for (int k = 0; k < 3; ++k) {
    // Regions count points from 1, while the list counts them from 0.
    const Geometry::Point3d& point = *points.getPoint(region.getPoint(k) - 1);
    corners[k] = {point.getX(), point.getY(), point.getZ()};
  }
  return corners;
}

size_t countTriangles(const Scene::Objects& objects) {
  size_t regions = 0;
  for (const Scene::Object* object : objects) regions += object->getRegions()->size();
  return regions / 2;
}

XYZ nearestOnEdge(const XYZ& start, const XYZ& end, const XYZ& to) {
  const XYZ edge = end - start;
  const double along = (to - start).Dot(edge);
  // An edge of no length gives 0 here and so returns its start, which avoids dividing by zero. The
  // cap at 1.0 keeps the result from passing the end.
  return along > 0 ? start + edge * std::min(along / edge.Dot(edge), 1.0) : start;
}

}  // namespace

std::vector<Triangle> trianglesOf(const Scene::Scene3D& scene) {
  std::vector<Triangle> triangles;
  triangles.reserve(countTriangles(*scene.getObjects()));
  int facesBefore = 0;
  for (int i = 0; i < scene.getObjects()->size(); ++i) {
    const Scene::Object& object = *scene.getObjects()->getObject(i);
    for (int k = 0; k < object.getRegions()->size(); k += 2) {
      const Geometry::Region& region = *object.getRegions()->getRegion(k);
      const Base::Brush& brush = *scene.getBrushes()->getBrush(region.getBrushNumber() - 1);
      // After an object with 12 faces, face 3 of the next gets 15. Alpha 254 already counts as a
      // pane.
      triangles.push_back({cornersOf(region, *scene.getPoints()), i, k,
                           facesBefore + region.getFaceNumber(), brush.getAlpha() == 255});
    }
    facesBefore += object.getFaces()->size();
  }
  return triangles;
}

Triangle twinOf(Triangle triangle) {
  std::ranges::reverse(triangle.corners);
  ++triangle.region;
  return triangle;
}

XYZ nearestPoint(const Corners& corners, const XYZ& to) {
  const XYZ normal = areaNormal(corners);
  bool isOverIt = true;
  XYZ nearest = corners[0];
  for (int k = 0; k < 3; ++k) {
    const XYZ &start = corners[k], &end = corners[(k + 1) % 3];
    // Without area the normal is zero and no edge passes this test, so the division by its square
    // below is never reached.
    if ((end - start).Cross(to - start).Dot(normal) > 0) continue;
    isOverIt = false;
    const XYZ onEdge = nearestOnEdge(start, end, to);
    if ((onEdge - to).Dot(onEdge - to) < (nearest - to).Dot(nearest - to)) nearest = onEdge;
  }
  return isOverIt ? to - normal * ((to - corners[0]).Dot(normal) / normal.Dot(normal)) : nearest;
}

double solidAngle(const Corners& corners) {
  const auto& [a, b, c] = corners;
  const double la = a.Length(), lb = b.Length(), lc = c.Length();
  // atan2 also copes with a denominator that is zero or negative. Corners at 1 on each axis give 2
  // * atan2(1, 1), half of pi, which is an eighth of the sphere.
  return 2 * std::atan2(areaNormal(corners).Dot(a),
                        la * lb * lc + a.Dot(b) * lc + b.Dot(c) * la + c.Dot(a) * lb);
}

}  // namespace Vantel::Revit::Wendrel
