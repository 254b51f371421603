#pragma once

#include <functional>
#include <memory>
#include <span>

#include "model/scene/scene.h"
#include "model/shot/shot.h"
#include "revit/access/shotpoints/shotpoint_creation_options.h"
#include "revit/addin/shot/shot_creator.h"
#include "revit/addin/sight/triangles.h"

namespace Vantel::Revit::Wendrel {

// For a benchmark. Neither member changes the shot.
struct ShotProbe {
  std::function<void(const char* stage)> stageEnded = [](const char*) {};
  bool givesEngineAll = false;
};

// The shot of a scene from one shot point, ready for the page: fitted to the chart, and mirrored as
// the settings say. It keeps the view that the shot refers to; the scene must outlive it.
class PointShot {
 public:
  // `pointOffset` is how far points are moved along their direction when they are placed, in feet.
  // Throws when no shot can be made.
  PointShot(const SnapshotLib::Scene::Scene3D& scene,
            const OmbrixAPI::ShotpointCreationOptions& point, double pointOffset,
            const ShotCreator& settings, const ShotProbe& probe = {})
      : PointShot(scene, trianglesOf(scene), point, pointOffset, settings, probe) {}
  // With the scene's `trianglesOf`, which a run makes once for all its points.
  PointShot(const SnapshotLib::Scene::Scene3D& scene, std::span<const Triangle> triangles,
            const OmbrixAPI::ShotpointCreationOptions& point, double pointOffset,
            const ShotCreator& settings, const ShotProbe& probe = {});

  SnapshotLib::Shot::Shot2d* get() const { return shot_.get(); }

 private:
  SnapshotLib::Base::ViewSphericalCamera camera_;
  SnapshotLib::Base::ViewOrientation3D orientation_;
  SnapshotLib::Base::View view_;
  std::unique_ptr<SnapshotLib::Shot::Shot2d> shot_;
};

}  // namespace Vantel::Revit::Wendrel
