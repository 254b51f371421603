#pragma once

#include "revit/addin/shot/region_sources.h"

namespace Vantel::Revit::Wendrel {

// Reorders the regions of a shot in the chart's law, so that what is nearest at a place is painted
// there last. It looks at places about a quarter of a degree apart. Regions that would be painted
// over lose their points, and so do those from position `firstOptional` on that show nowhere.
//
// The engine's order is not to be relied on for a real model. Its merged points and rounded plane
// tests make cycles of faces that do not even overlap, and all that stands in front of a cycle is
// left unsorted: in a city, far houses come over near ones on a quarter of the disc.
void repairDrawingOrder(SnapshotLib::Shot::Shot2d& shot, const RegionSources& sources,
                        int firstOptional);

}  // namespace Vantel::Revit::Wendrel
