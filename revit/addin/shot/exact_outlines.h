#pragma once

#include "revit/addin/shot/region_sources.h"

namespace Vantel::Revit::Wendrel {

// Gives each region of a spherical shot the true corners and docking edges of its triangle, still
// in the engine's projection. The edges between those corners are meant as great circles.
//
// The engine merges points that lie within 0.001. Near the rim that is up to 3 degrees of altitude,
// which the chart shows as ragged edges. And where the engine cuts a wall just above its foot, it
// leaves slivers whose docking marks are lost, so that stubs of the diagonals show.
void restoreExactOutlines(SnapshotLib::Shot::Shot2d& shot, const RegionSources& sources);

}  // namespace Vantel::Revit::Wendrel
