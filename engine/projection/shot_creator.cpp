#include "engine/projection/shot_creator.h"

#include <vtkOBBTree.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <iostream>

#include "engine/depth_sort/depth_sort_algorithm_executor.h"
#include "engine/geometry/model_points.h"
#include "engine/projection/region_clipper.h"
#include "model/utils/progressbar_utils.h"
#include "platform/base/number_text.h"

namespace SnapshotLib {

Shot::Shot2d* Scene::Scene3D::makeShot(Base::View* view, Algorithm::ShotParameters* parameters) {
  Utils::ProgressbarUtils::getInstance()->reset();
  return Algorithm::ShotCreator().makeShot(this, view, parameters);
}

namespace Algorithm {
namespace {

vtkIdType countHits(vtkPolyData* data, const Vec3& from, const Vec3& direction) {
  if (!data || data->GetNumberOfPoints() == 0 || data->GetNumberOfCells() == 0) return 0;
  const Vec3 to = from + (data->GetLength() + 10) * direction;
  vtkNew<vtkOBBTree> tree;
  tree->SetDataSet(data);
  tree->BuildLocator();
  vtkNew<vtkPoints> hits;
  tree->IntersectWithLine(toCoordinates(from).data(), toCoordinates(to).data(), hits, nullptr);
  return hits->GetNumberOfPoints();
}

}  // namespace

Shot::Shot2d* ShotCreator::makeShot(Scene::Scene3D* scene, Base::View* view,
                                    ShotParameters* parameters) {
  if (!view) return nullptr;
  scene_ = scene;
  brushes_ = scene->getBrushes();
  pens_ = scene->getPens();
  points_ = scene->getPoints();
  objects_ = scene->getObjects();
  properties_ = scene->getProperties();
  scales_ = scene->getScales();
  view_ = view;
  propertyNum_ = parameters->getPropertyNum();
  scaleNum_ = parameters->getScaleNum();
  d1_ = parameters->getD1();
  d2_ = parameters->getD2();

  switch (view->getCamera()->getKind()) {
    case Base::ViewCameraKind::Spherical:
      return getProjection(ProjectionType::Radial);
    case Base::ViewCameraKind::Normal:
      return getProjection(ProjectionType::Square);
    default:
      return nullptr;
  }
}

Shot::Shot2d* ShotCreator::getProjection(ProjectionType type) {
  if (!objects_) return nullptr;
  std::cout << "Projecting objects\n\n";
  Utils::ProgressbarUtils::getInstance()->setProgress(0);
  auto shot = assembleShot(projectObjects(type));

  DepthSortAlgorithmExecutor depthSort;
  depthSort.setScene(scene_);
  depthSort.setShot(shot.get());
  depthSort.run();
  return shot.release();
}

Geometry::Point3d& ShotCreator::eye() const { return *view_->getOrientation()->getEyePosition(); }

Vec3 ShotCreator::forward() const { return toVec(*view_->getOrientation()->getForwardDirection()); }

std::vector<ShotCreator::ProjectedObject> ShotCreator::projectObjects(ProjectionType type) {
  const auto& objects = *objects_->getObjects();
  RegionClipper clipper(*objects_, points_, forward());
  std::vector<ProjectedObject> projected;
  for (size_t i = 0; i < objects.size(); ++i) {
    Utils::ProgressbarUtils::getInstance()->setProgress(i * (15.0 / objects.size()));
    const auto visible = dropHiddenSides(clipAndShiftEye(*objects[i], clipper));
    projected.push_back(projectPoints(*objects[i], visible, type));
  }
  return projected;
}

// The whole object is clipped from where the eye stood before it. Of several polygons that the eye
// lies on, the last one decides where it goes.
std::vector<ShotCreator::ClippedRegion> ShotCreator::clipAndShiftEye(Scene::Object& object,
                                                                     RegionClipper& clipper) {
  object.setCameraInRegionIndex(-1);
  const Vec3 eyeBefore = toVec(eye());
  std::vector<ClippedRegion> regions(object.getRegions() ? object.getRegions()->size() : 0);
  for (int k = 0; k < std::ssize(regions); ++k) {
    regions[k] = clipper.clipNext(eyeBefore);
    for (const ClippedPolygon& part : regions[k]) {
      if (shiftEyeOff(part, eyeBefore)) object.setCameraInRegionIndex(k);
    }
  }
  return regions;
}

// Judged from the eye that the object is projected from. From a place that the eye only passed
// through, the wall it stood on would be edge-on or show both of its sides.
std::vector<ShotCreator::VisibleRegion> ShotCreator::dropHiddenSides(
    std::vector<ClippedRegion> regions) const {
  std::vector<VisibleRegion> visible(regions.size());
  for (size_t k = 0; k < regions.size(); ++k) {
    for (ClippedPolygon& part : regions[k]) {
      visible[k].push_back(facesAwayFromEye(part) ? std::move(part.points) : Polygon3());
    }
  }
  return visible;
}

// The eye goes to the side from which the polygon is seen.
bool ShotCreator::shiftEyeOff(const ClippedPolygon& polygon, const Vec3& eyeBefore) {
  const Vec3& normal = polygon.normal;
  const Vec3 foot = eyeBefore - dot(eyeBefore - polygon.points.front(), normal) * normal;
  const bool looksAlongIt = length(foot - eyeBefore) < d1_ &&
                            std::abs(angleInDegrees(normal, forward(), 5) - 90) < d2_ &&
                            isPointInArea3dConvex(foot, polygon.points);
  if (!looksAlongIt) return false;
  const auto [x, y, z] = foot - 5 * d1_ * normal;
  eye() = {x, y, z};
  return true;
}

bool ShotCreator::facesAwayFromEye(const ClippedPolygon& polygon) const {
  return angleInDegrees(polygon.normal, polygon.points.front() - toVec(eye()), 2) < 90;
}

bool ShotCreator::isPointInArea3dConvex(const Vec3& point, const Polygon3& polygon) {
  double sum = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    sum += angleInDegrees(polygon[i] - point, polygon[(i + 1) % polygon.size()] - point, 4);
  }
  return std::abs(sum - 360) < 0.1;
}

bool ShotCreator::isCameraInObject(const std::vector<vtkSmartPointer<vtkPolyData>>* regions) const {
  if (!regions || regions->empty()) return false;
  const Vec3 direction = normalized(forward());
  vtkIdType hits = 0;
  for (const auto& region : *regions) hits += countHits(region, toVec(eye()), direction);
  return hits % 2 == 1;
}

bool ShotCreator::isPoints3dEquals(const Coordinates& a, const Coordinates& b) {
  return a.size() == 3 && b.size() == 3 && isNear(toVec3(a), toVec3(b), pointsPrecision);
}

bool ShotCreator::isPoints2dEquals(const Coordinates& a, const Coordinates& b) {
  return a.size() == 2 && b.size() == 2 && isNear(toVec2(a), toVec2(b), pointsPrecision);
}

std::vector<Coordinates> ShotCreator::copyPoints(const std::vector<Coordinates>& points) {
  return points;
}

void ShotCreator::printPoints(const std::vector<Coordinates>& points) {
  if (points.empty()) return;
  std::cout << "[\n";
  for (const Coordinates& point : points) {
    std::cout << '[';
    for (const double value : point) std::cout << platform::formatGeneral(value) << ' ';
    std::cout << "]\n";
  }
  std::cout << "]\n";
}

}  // namespace Algorithm
}  // namespace SnapshotLib
