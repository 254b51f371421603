#pragma once

#include <vector>

#include "engine/geometry/vec.h"
#include "model/geometry/point.h"
#include "model/geometry/region.h"

namespace SnapshotLib::Algorithm {

struct ClippedPolygon {
  Polygon3 points;
  // By the right-hand rule, in single precision like VTK's cell normals. Zero without an area.
  Vec3 normal;
};

// Whether the region is a polygon at all. The check says so on standard output when it is not.
bool hasThreePoints(const Geometry::Region& region);
bool checkHasThreePoints(const Geometry::Region& region);

// Cuts regions at the plane of the camera, one after the other.
//
// Starting VTK's filter costs as much as clipping a hundred triangles, so the clipper works ahead
// in batches.
class RegionClipper {
 public:
  RegionClipper(std::vector<const Geometry::Region*> regions, const Geometry::Points3d* points,
                const Vec3& eye, const Vec3& forward)
      : regions_(std::move(regions)), points_(points), eye_(eye), forward_(forward) {}

  // What lies in front of the eye of the next region.
  std::vector<ClippedPolygon> clipNext();

 private:
  void clipBatch();

  std::vector<const Geometry::Region*> regions_;
  const Geometry::Points3d* points_;
  Vec3 eye_;
  Vec3 forward_;
  size_t next_ = 0;

  size_t batchStart_ = 0;
  std::vector<std::vector<ClippedPolygon>> batch_;
};

}  // namespace SnapshotLib::Algorithm
