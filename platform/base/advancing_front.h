#pragma once

#include <vector>

#include "platform/base/flat_face.h"

namespace platform {

// Triangulates any face. Its boundary is untangled first, and is then just those edges that belong
// to one triangle alone. The time grows with the square of the number of vertices.
std::vector<FlatFace::Corners> triangulateByAdvancingFront(FlatFace& face);

}  // namespace platform
