/*
 * Leads from a region of a shot back to the scene triangle it came from, and gives its corners and
 * plane as seen from the eye. The constructor takes the camera frame from the shot's view once,
 * and the lookups use it. Object, region and point numbers count from 1, hence the subtractions.
 */
#include "revit/addin/shot/region_sources.h"

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;

Host::XYZ toXYZ(const Geometry::Point3d& point) {
  return {point.getX(), point.getY(), point.getZ()};
}

}  // namespace

RegionSources::RegionSources(const Scene::Scene3D& scene, const Shot::Shot2d& shot)
    : scene_(scene) {
  const Base::ViewOrientation3D& orientation = *shot.getView()->getOrientation();
  eye_ = toXYZ(*orientation.getEyePosition());
  ahead_ = toXYZ(*orientation.getForwardDirection()).Normalized();
  // The given up direction may lean towards the view direction. Crossing twice yields an up that
  // is square to both other axes, and of unit length without normalizing.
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

// Needs three corners that are not in line.
RegionSources::Plane RegionSources::planeOf(const Geometry::Region2d& region) const {
  const std::vector<Host::XYZ> corners = cameraPointsOf(region);
  // Camera space is left-handed.
  const Host::XYZ normal = (corners[2] - corners[0]).Cross(corners[1] - corners[0]).Normalized();
  return {normal, normal.Dot(corners[0])};
}

}  // namespace Vantel::Revit::Wendrel
