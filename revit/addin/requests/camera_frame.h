#pragma once

#include "platform/host/geometry/xyz.h"

namespace Lumivar {

struct CameraFrame {
  Host::XYZ direction;
  Host::XYZ viewUp;
};

// A camera that looks along a unit direction, held upright. Within `faceAngle` radians of the
// vertical it looks straight up or down instead.
inline CameraFrame cameraFrameAlong(const Host::XYZ& direction, double faceAngle) {
  constexpr Host::XYZ kUp{0, 0, 1};
  if (direction.AngleTo(kUp) <= faceAngle) return {kUp, {0, 1, 0}};
  if (direction.AngleTo(-kUp) <= faceAngle) return {{0, 0, -1}, {0, -1, 0}};
  return {direction, -direction.Cross(direction.Cross(kUp))};
}

}  // namespace Lumivar
