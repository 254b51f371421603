/*
 * Makes the shot of one shot point in fixed stages, each of which needs the result of the one
 * before. The point gives a camera, the triangles settle its eye, and the view takes over that
 * frame. The triangles in sight are then drawn by the engine, fitted to the chart and mirrored.
 */
#include "revit/addin/shot/point_shot.h"

#include <numeric>
#include <stdexcept>

#include "revit/addin/fitting/fit_to_chart.h"
#include "revit/addin/shot/sketch.h"
#include "revit/addin/sight/eye.h"

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;

// Its eye is not settled yet.
Camera cameraOf(const OmbrixAPI::ShotpointCreationOptions& point) {
  const auto failure = [&](const char* reason) {
    return std::runtime_error("The shot point \"" + point.Name() + "\" " + reason);
  };
  const std::optional<Camera> camera = Camera::facing(point.Direction(), point.ViewUp());
  if (!camera) throw failure("has a direction and a view-up that give no camera frame.");
  // A NaN or an infinity in one coordinate makes the length non-finite, so one test covers all
  // three.
  if (!std::isfinite(point.Position().Length())) throw failure("has no finite position.");
  return *camera;
}

void orient(Base::ViewOrientation3D& orientation, const Camera& camera) {
  // The names bind by position, so they must follow the order of the members of `Camera`. The
  // right axis is not passed on; `RegionSources` derives it again from the other two.
  const auto& [eye, right, up, ahead] = camera;
  *orientation.getEyePosition() = {eye.X, eye.Y, eye.Z};
  *orientation.getForwardDirection() = {ahead.X, ahead.Y, ahead.Z};
  *orientation.getUpDirection() = {up.X, up.Y, up.Z};
}

// The page takes from the engine only the order of what is hidden, in the styles that draw it. In
// the filled style the engine is given nothing, and its shot is a frame for the page to fill.
std::vector<int> trianglesForEngine(const Sight& sight, bool all) {
  std::vector<int> chosen(all ? sight.triangles.size() : 0);
  std::iota(chosen.begin(), chosen.end(), 0);
  return chosen;
}

// Changes the points in place, so a second run would undo the first. With both settings (3, 4)
// becomes (-3, -4).
void mirror(Shot::Shot2d& shot, const ShotCreator& settings) {
  for (Geometry::Point2d* point : *shot.getPoints()) {
    if (settings.getReflectY()) point->setX(-point->getX());
    if (settings.getReflectX()) point->setY(-point->getY());
  }
}

}  // namespace

PointShot::PointShot(const Scene::Scene3D& scene, std::span<const Triangle> triangles,
                     const OmbrixAPI::ShotpointCreationOptions& point, double pointOffset,
                     const ShotCreator& settings, const ShotProbe& probe) {
  view_.setCamera(&camera_);
  // The view is given the address of the member, so what `orient` writes later reaches the engine
  // through it.
  view_.setOrientation(&orientation_);
  view_.setDisplayStyle(static_cast<Base::ViewDisplayStyle>(settings.getShotStyle()));

  Camera camera = cameraOf(point);
  camera.eye = settleEye(triangles, point.Position(), camera.ahead * pointOffset);
  orient(orientation_, camera);
  probe.stageEnded("eye");

  const Sight sight = look(triangles, camera);
  probe.stageEnded("look");

  const bool all = !fillsHide(view_) || probe.givesEngineAll;
  Sketch sketch = makeSketch(scene, sight.triangles, trianglesForEngine(sight, all), view_);
  shot_ = std::move(sketch.shot);
  probe.stageEnded("engine");

  fitToChart(*shot_, sketch.order, sight, scene);
  mirror(*shot_, settings);
  probe.stageEnded("fit");
}

}  // namespace Vantel::Revit::Wendrel
