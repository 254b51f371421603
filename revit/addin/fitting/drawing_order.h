#pragma once

#include "revit/addin/sight/sight.h"

namespace Vantel::Revit::Wendrel {

// The order in which to paint the triangles that show, so that what is nearest at a place comes
// there last. `hidden` ones are painted first, as they stand. The triangles of a face stay together
// unless the overlaps forbid it. Where triangles pierce each other or overlap in a cycle, the
// smallest overlap comes out wrong.
std::vector<int> drawingOrder(const Sight& sight, std::vector<int> hidden);

}  // namespace Vantel::Revit::Wendrel
