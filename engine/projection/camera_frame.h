#pragma once

#include <array>
#include <optional>

#include "engine/geometry/vec.h"
#include "model/base/view.h"

namespace SnapshotLib::Algorithm {

// Camera space has the eye at its origin, x to the left, y up and z forward.
class CameraFrame {
 public:
  explicit CameraFrame(const Base::ViewOrientation3D& orientation);

  // Throws std::out_of_range when the up direction is parallel to the forward direction.
  Vec3 toCamera(const Vec3& scenePoint) const;

 private:
  Vec3 eye_;
  Vec3 forward_;
  Vec3 left_;
  std::optional<std::array<Vec3, 3>> sceneAxes_;  // The scene's x, y and z in camera space.
};

// The sine law: the distance from the centre of the unit disc is the sine of the angle from the
// forward direction. In both pictures x grows to the right and y upward.
Vec2 toRadialShot(const Vec3& cameraPoint);
// The bearing and the elevation, with 90 degrees at the border of the square from -1 to 1.
Vec2 toSquareShot(const Vec3& cameraPoint);

}  // namespace SnapshotLib::Algorithm
