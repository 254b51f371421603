#pragma once

#include "model/shot/shot.h"
#include "revit/addin/fitting/outlines.h"

namespace Vantel::Revit::Wendrel {

// Gives an empty region the outline as the sun-path chart has it, which puts a point at zenith
// angle / 90 degrees from the centre. Each edge follows its great circle, in pieces of at most 2
// degrees that keep its docking mark.
void traceOnChart(std::span<const Edge> outline, SnapshotLib::Geometry::Region2d& region,
                  SnapshotLib::Geometry::Points2d& points);

}  // namespace Vantel::Revit::Wendrel
