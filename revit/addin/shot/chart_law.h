#pragma once

#include "model/shot/shot.h"
#include "platform/host/geometry/xyz.h"

namespace Vantel::Revit::Wendrel {

// The engine puts a point at sin(zenith angle) from the centre; the sun-path chart puts it at
// zenith angle / 90 degrees. This moves a shot of the spherical camera onto the chart. Each edge
// follows the great circle between its ends, in pieces of at most 2 degrees that keep its docking
// mark.
void convertToChartLaw(SnapshotLib::Shot::Shot2d& shot);

// A unit vector, with z towards the zenith.
Host::XYZ directionOfChartPoint(const SnapshotLib::Geometry::Point2d& point);

}  // namespace Vantel::Revit::Wendrel
