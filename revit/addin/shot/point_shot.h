#pragma once

#include <memory>

#include "model/scene/scene.h"
#include "model/shot/shot.h"
#include "revit/access/shotpoints/shotpoint_creation_options.h"
#include "revit/addin/shot/shot_creator.h"

namespace Vantel::Revit::Wendrel {

// Makes the engine's shot of a scene of triangles true to the sun-path chart. It has to be a shot
// of the spherical camera, not yet mirrored.
void fitToChart(SnapshotLib::Shot::Shot2d& shot, const SnapshotLib::Scene::Scene3D& scene);

// The shot of a scene from one shot point, ready for the page: mirrored as the settings say and,
// when they ask for a chart, fitted to it. It keeps the view that the shot refers to; the scene
// must outlive it.
class PointShot {
 public:
  // Throws when no shot can be made.
  PointShot(SnapshotLib::Scene::Scene3D& scene, const OmbrixAPI::ShotpointCreationOptions& point,
            const ShotCreator& settings);

  SnapshotLib::Shot::Shot2d* get() const { return shot_.get(); }

 private:
  SnapshotLib::Base::ViewSphericalCamera camera_;
  SnapshotLib::Base::ViewOrientation3D orientation_;
  SnapshotLib::Base::View view_;
  std::unique_ptr<SnapshotLib::Shot::Shot2d> shot_;
};

}  // namespace Vantel::Revit::Wendrel
