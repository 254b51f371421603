#pragma once

#include <memory>
#include <vector>

#include "engine/geometry/vec.h"
#include "engine/tests/city.h"
#include "model/scene/scene.h"
#include "model/shot/shot.h"

// Scenes and views for the engine's tests and its benchmark.
namespace SnapshotLib::test {

using ScenePtr = std::unique_ptr<Scene::Scene3D>;

struct Pose {
  Vec3 eye;
  Vec3 forward{0, 0, 1};
  Vec3 up{0, 1, 0};
  Base::ViewCameraKind kind = Base::ViewCameraKind::Spherical;
};

inline constexpr Pose kCityPose = {{city::kEye[0], city::kEye[1], city::kEye[2]}};

// A view with its camera and orientation, and the parameters of its shots.
struct Tripod {
  explicit Tripod(const Pose& pose = {});

  std::unique_ptr<Shot::Shot2d> shoot(Scene::Scene3D& scene) {
    return std::unique_ptr<Shot::Shot2d>(scene.makeShot(&view, &parameters));
  }
  Vec3 eye() const;

  struct AnyCamera : Base::ViewCamera {
    explicit AnyCamera(Base::ViewCameraKind kind) : ViewCamera(kind) {}
  } camera;
  Base::ViewOrientation3D orientation;
  Base::View view;
  Algorithm::ShotParameters parameters;
};

// No objects, one black pen.
ScenePtr makeScene();
Scene::Object& addObject(Scene::Scene3D& scene);
// Each face gets a new brush, in a colour of its own.
void addFace(Scene::Scene3D& scene, Scene::Object& object, const std::vector<Polygon3>& loops);
void addBox(Scene::Scene3D& scene, Scene::Object& object, const city::Box& box);
// A face of one region, which shows from the side on which its points run clockwise.
Geometry::Region& addOneSidedFace(Scene::Scene3D& scene, Scene::Object& object,
                                  const Polygon3& outline);

// One object for each box.
ScenePtr makeCity(int boxCount, unsigned seed = 1);

}  // namespace SnapshotLib::test
