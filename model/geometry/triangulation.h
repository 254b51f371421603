#pragma once

#include <array>
#include <vector>

#include "model/geometry/point.h"

namespace SnapshotLib::Geometry {

using Loop = std::vector<Point3d>;

struct Triangle {
  std::array<Point3d, 3> corners;
  // Whether the edge from corner k to the next lies on the face's boundary.
  std::array<bool, 3> isOutlined;
};

// Covers the planar face that the loops bound. A loop inside another is a hole, whichever way it
// runs; a loop without area is ignored. Where a hole runs along the outline or along another hole,
// there is no face and so no boundary. Every corner is one of the given points, bit for bit, unless
// loops cross by more than rounding explains. The triangles run as the largest loop does.
std::vector<Triangle> triangulate(const std::vector<Loop>& loops);

}  // namespace SnapshotLib::Geometry
