#pragma once

#include <vector>

#include "model/scene/scene.h"
#include "model/shot/shot.h"
#include "platform/host/geometry/xyz.h"

namespace Vantel::Revit::Wendrel {

// Finds the triangles of the scene behind the regions of a shot. Camera space has its origin at the
// eye, the shot's x and y, and z ahead.
class RegionSources {
 public:
  // The unit normal follows the winding, and the distance counts from the eye along it.
  struct Plane {
    Host::XYZ normal;
    double distance;
  };

  RegionSources(const SnapshotLib::Scene::Scene3D& scene, const SnapshotLib::Shot::Shot2d& shot);

  const SnapshotLib::Scene::Scene3D& scene() const { return scene_; }
  const SnapshotLib::Geometry::Region& of(const SnapshotLib::Geometry::Region2d& region) const;
  std::vector<Host::XYZ> cameraPointsOf(const SnapshotLib::Geometry::Region2d& region) const;
  Plane planeOf(const SnapshotLib::Geometry::Region2d& region) const;

 private:
  const SnapshotLib::Scene::Scene3D& scene_;
  Host::XYZ eye_;
  Host::XYZ ahead_;
  Host::XYZ right_;
  Host::XYZ up_;
};

}  // namespace Vantel::Revit::Wendrel
