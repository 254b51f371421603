#pragma once

#include <vector>

#include "model/geometry/flat_face.h"

namespace SnapshotLib::Geometry {

// Triangulates any face whose loops do not cross; they may touch, and share edges. The time grows
// with the square of the number of vertices. Loops that cross give what can be made of them.
std::vector<FlatFace::Corners> triangulateByAdvancingFront(const FlatFace& face);

}  // namespace SnapshotLib::Geometry
