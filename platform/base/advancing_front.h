#pragma once

#include <vector>

#include "platform/base/flat_face.h"

namespace platform {

// Triangulates any face whose loops do not cross; they may touch, and share edges. The time grows
// with the square of the number of vertices. Loops that cross give what can be made of them.
std::vector<FlatFace::Corners> triangulateByAdvancingFront(const FlatFace& face);

}  // namespace platform
