#include "revit/addin/shot/point_shot.h"

#include <stdexcept>

#include "revit/addin/shot/chart_law.h"
#include "revit/addin/shot/drawing_order.h"
#include "revit/addin/shot/exact_outlines.h"

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;

template <class Point>
Point* newPoint(const Host::XYZ& xyz) {
  return new Point(xyz.X, xyz.Y, xyz.Z);
}

void mirror(Shot::Shot2d& shot, const ShotCreator& settings) {
  for (Geometry::Point2d* point : *shot.getPoints()) {
    if (settings.getReflectY()) point->setX(-point->getX());
    if (settings.getReflectX()) point->setY(-point->getY());
  }
}

}  // namespace

void fitToChart(Shot::Shot2d& shot, const Scene::Scene3D& scene) {
  const RegionSources sources(scene, shot);
  restoreExactOutlines(shot, sources);
  const int firstDropped = shot.getRegions()->size();
  appendDroppedRegions(shot, sources);
  convertToChartLaw(shot);
  repairDrawingOrder(shot, sources, firstDropped);
}

PointShot::PointShot(Scene::Scene3D& scene, const OmbrixAPI::ShotpointCreationOptions& point,
                     const ShotCreator& settings)
    : orientation_(newPoint<Geometry::Point3d>(point.Position()),
                   newPoint<Geometry::Vector3d>(point.Direction()),
                   newPoint<Geometry::Vector3d>(point.ViewUp())) {
  view_.setCamera(&camera_);
  view_.setOrientation(&orientation_);
  view_.setDisplayStyle(static_cast<Base::ViewDisplayStyle>(settings.getShotStyle()));
  Algorithm::ShotParameters parameters;
  shot_.reset(scene.makeShot(&view_, &parameters));
  if (!shot_) throw std::runtime_error("The scene gives no shot.");
  if (settings.getSunMap()) fitToChart(*shot_, scene);
  mirror(*shot_, settings);
}

}  // namespace Vantel::Revit::Wendrel
