#pragma once

#include "platform/base/flat_face.h"

namespace platform {

// Leaves a boundary whose edges meet only at their ends, each with the face on its left and nothing
// on its right. Loops that touch are joined, and a stretch that they share goes, as a door's
// threshold does. Vertices are added only where loops cross by more than rounding explains.
void untangleBoundary(FlatFace& face);

}  // namespace platform
