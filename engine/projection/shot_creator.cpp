/*
 * Turns a scene into a 2D shot, in stages whose order is fixed. The entry point keeps pointers to
 * the scene's lists in fields and picks the projection by the kind of camera. The eye is settled
 * first, because clipping, the facing test and projection all read it from the view. Regions are
 * then clipped, filtered and projected object by object, assembled into a shot, and depth sorted
 * last. The clipper hands out its results in sequence, so regions must be asked for in the order
 * in which they were collected.
 */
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
  // The creator is a temporary, so neither parameters nor eye regions carry over from one shot to
  // the next.
  return Algorithm::ShotCreator().makeShot(this, view, parameters);
}

namespace Algorithm {
namespace {

// The direction must have unit length: the segment reaches as far as the diagonal of the data's
// bounding box plus 10, so 60 units for a diagonal of 50. Null data, or data without points or
// cells, counts as 0 hits.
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

// The order, by object and then by region, is the one in which visibleRegions takes the clipped
// results. An object without a list adds nothing.
std::vector<const Geometry::Region*> regionsOf(const Scene::Objects& objects) {
  std::vector<const Geometry::Region*> all;
  for (const Scene::Object* object : objects) {
    if (const auto* regions = object->getRegions()) {
      all.insert(all.end(), regions->begin(), regions->end());
    }
  }
  return all;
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
  settleEye();
  auto shot = assembleShot(projectObjects(type));

  DepthSortAlgorithmExecutor depthSort;
  depthSort.setScene(scene_);
  depthSort.setShot(shot.get());
  depthSort.run();
  // Until here the unique_ptr frees the shot if the depth sort throws.
  return shot.release();
}

// Refers to the view's own point, so a write through it moves the eye for the caller too.
Geometry::Point3d& ShotCreator::eye() const { return *view_->getOrientation()->getEyePosition(); }

Vec3 ShotCreator::forward() const { return toVec(*view_->getOrientation()->getForwardDirection()); }

std::vector<ShotCreator::ProjectedObject> ShotCreator::projectObjects(ProjectionType type) const {
  const auto& objects = *objects_->getObjects();
  RegionClipper clipper(regionsOf(*objects_), points_, toVec(eye()), forward());
  std::vector<ProjectedObject> projected;
  for (size_t i = 0; i < objects.size(); ++i) {
    // Projection covers the first 15 points of progress: 4 objects give 0, 3.75, 7.5 and 11.25.
    Utils::ProgressbarUtils::getInstance()->setProgress(i * (15.0 / objects.size()));
    projected.push_back(projectPoints(*objects[i], visibleRegions(*objects[i], clipper), type));
  }
  return projected;
}

// Takes one clipNext result for each region, so it must run exactly once for each object, in list
// order. A skipped object would give its parts to the next one.
std::vector<ShotCreator::VisibleRegion> ShotCreator::visibleRegions(const Scene::Object& object,
                                                                    RegionClipper& clipper) const {
  std::vector<VisibleRegion> regions(object.getRegions() ? object.getRegions()->size() : 0);
  for (VisibleRegion& region : regions) {
    for (ClippedPolygon& part : clipper.clipNext()) {
      region.push_back(facesAwayFromEye(part) ? std::move(part.points) : Polygon3());
    }
  }
  return regions;
}

// The polygon needs at least one point. With the eye at the origin and a normal of (0, 0, 1), a
// first point at (0, 0, 5) gives 0 degrees and true, one at (0, 0, -5) gives 180 and false. A
// polygon seen edge-on, at 90, is false too.
bool ShotCreator::facesAwayFromEye(const ClippedPolygon& polygon) const {
  return angleInDegrees(polygon.normal, polygon.points.front() - toVec(eye()), 2) < 90;
}

bool ShotCreator::isCameraInObject(const std::vector<vtkSmartPointer<vtkPolyData>>* regions) const {
  if (!regions || regions->empty()) return false;
  const Vec3 direction = normalized(forward());
  vtkIdType hits = 0;
  // From inside a closed box the ray leaves once, an odd count; from outside it enters and leaves,
  // which makes 2.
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
