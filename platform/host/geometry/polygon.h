#pragma once

#include <span>
#include <vector>

#include "platform/host/geometry/face.h"

// Faces as polygons: with their arcs replaced by straight steps.
namespace Host {

// A closed chain of points that does not repeat its first one.
using Ring = std::vector<XYZ>;

// Twice the area, in the direction from which the ring runs counter-clockwise.
XYZ areaVector(std::span<const XYZ> ring);

// `rings` holds the outline, which has an area, and then the holes, in either direction.
Mesh triangulate(std::vector<Ring> rings);

}  // namespace Host
