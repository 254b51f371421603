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

// Appends, with such outlines, the triangles that the engine left out, so that they can be looked
// at again. They join no face of the shot.
//
// The engine takes for hidden what lies behind glass, and what lies under the straight pieces that
// stand for a curved roof line. And when it moves the eye off a wall, it has already dropped the
// faces of earlier objects that lie in that wall's plane.
void appendDroppedRegions(SnapshotLib::Shot::Shot2d& shot, const RegionSources& sources);

}  // namespace Vantel::Revit::Wendrel
