#include "revit/addin/shot/region_sources.h"

namespace Vantel::Revit::Wendrel {

using namespace SnapshotLib;

RegionSources::RegionSources(const Scene::Scene3D& scene, const Shot::Shot2d& shot)
    : scene_(scene) {
  const Base::ViewOrientation3D& orientation = *shot.getView()->getOrientation();
  eye_ = toXYZ(*orientation.getEyePosition());
  ahead_ = toXYZ(*orientation.getForwardDirection()).Normalized();
  right_ = ahead_.Cross(toXYZ(*orientation.getUpDirection())).Normalized();
  up_ = right_.Cross(ahead_);
}

const Geometry::Region& RegionSources::of(const Geometry::Region2d& region) const {
  const Scene::Object& object = *scene_.getObjects()->getObject(region.getObjectNumber() - 1);
  return *object.getRegions()->getRegion(region.getSourceRegionNumber() - 1);
}

std::vector<Host::XYZ> RegionSources::cameraPointsOf(const Geometry::Region2d& region) const {
  std::vector<Host::XYZ> points;
  for (const int number : *of(region).getPoints()) {
    const Host::XYZ offset = toXYZ(*scene_.getPoints()->getPoint(number - 1)) - eye_;
    points.push_back({offset.Dot(right_), offset.Dot(up_), offset.Dot(ahead_)});
  }
  return points;
}

}  // namespace Vantel::Revit::Wendrel
