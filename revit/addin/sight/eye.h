#pragma once

#include <span>

#include "revit/addin/sight/triangles.h"

namespace Vantel::Revit::Wendrel {

// Where the eye stands for a shot point, whatever the order of the scene's triangles. For a point
// on a face that is a millimetre or two outside the nearest one, as its triangles lie, and clear of
// all others that meet there. Any other point is its own eye.
//
// `lift` is how far a point is moved when it is placed. It is taken back where it has led behind
// the picked face, as it does under an overhang.
Host::XYZ settleEye(std::span<const Triangle> triangles, const Host::XYZ& position,
                    const Host::XYZ& lift);

}  // namespace Vantel::Revit::Wendrel
