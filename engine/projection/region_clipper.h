#pragma once

#include <vector>

#include "engine/geometry/vec.h"
#include "model/scene/scene.h"

namespace SnapshotLib::Algorithm {

struct ClippedPolygon {
  Polygon3 points;
  // By the right-hand rule, in single precision like VTK's cell normals. Zero without an area.
  Vec3 normal;
};

// Whether the region is a polygon at all; says so on standard output when it is not.
bool checkHasThreePoints(const Geometry::Region& region);

// Cuts the regions of a scene at the plane of the camera, one after the other.
//
// Starting VTK's filter costs as much as clipping a hundred triangles, so the clipper works ahead
// in batches. When the eye moves, what is left of a batch is thrown away.
class RegionClipper {
 public:
  RegionClipper(const Scene::Objects& objects, const Geometry::Points3d* points,
                const Vec3& forward);

  // What lies in front of the eye of the next region, in the order of objects and their regions.
  std::vector<ClippedPolygon> clipNext(const Vec3& eye);

 private:
  void clipBatch();

  std::vector<const Geometry::Region*> regions_;
  const Geometry::Points3d* points_;
  Vec3 forward_;
  size_t next_ = 0;

  Vec3 batchEye_;
  size_t batchStart_ = 0;
  std::vector<std::vector<ClippedPolygon>> batch_;
};

}  // namespace SnapshotLib::Algorithm
