#pragma once

#include <array>
#include <vector>

#include "model/geometry/point.h"

namespace SnapshotLib::Geometry {

using Loop = std::vector<Point3d>;
using Triangle = std::array<Point3d, 3>;

// Covers the planar face that the loops bound. A loop inside another is a hole, whichever way it
// runs; a loop without area is ignored. Every corner is one of the given points, bit for bit.
std::vector<Triangle> triangulate(const std::vector<Loop>& loops);

}  // namespace SnapshotLib::Geometry
