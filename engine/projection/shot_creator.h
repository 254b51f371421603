#pragma once

#include <vtkNew.h>
#include <vtkSmartPointer.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/geometry/vec.h"
#include "model/base/view.h"
#include "model/scene/scene.h"
#include "model/shot/shot.h"

class vtkPolyData;

namespace SnapshotLib::Algorithm {

class CameraFrame;
class PointNumbering;
class RegionClipper;
struct ClippedPolygon;
struct EyeContact;

enum class ProjectionType : int { Radial, Square };

// Makes the shot of a scene. It owns nothing, and of a shot it leaves nothing behind in the scene
// but each object's camera-in-region index.
class ShotCreator {
 public:
  static constexpr double pointsPrecision = kPointsPrecision;
  // The z distance between the layers of a shot in the viewers.
  static constexpr double depthShift = 0.1;

  // The caller owns the shot. Null without a view, a known camera or a list of objects. An eye that
  // lies on a polygon and looks along it is moved off it before anything is projected, and
  // stays moved in the view. With a D1 of 0 it is never moved.
  Shot::Shot2d* makeShot(Scene::Scene3D* scene, Base::View* view, ShotParameters* parameters);

  // False for points with another number of coordinates.
  static bool isPoints3dEquals(const Coordinates& a, const Coordinates& b);
  static bool isPoints2dEquals(const Coordinates& a, const Coordinates& b);
  static std::vector<Coordinates> copyPoints(const std::vector<Coordinates>& points);

  // A scene region as one polygon, as triangles, and as its outline without the docking edges.
  static vtkNew<vtkPolyData> getRegionPolyData(const Geometry::Region* region,
                                               const Geometry::Points3d* points);
  static vtkNew<vtkPolyData> getRegionPolyDataTriangulated(const Geometry::Region* region,
                                                           const Geometry::Points3d* points);
  static vtkNew<vtkPolyData> getRegionLinePolyData(const Geometry::Region* region,
                                                   const Geometry::Points3d* points);
  // A shot region at z = layer * depthShift: as triangles, and as its outline.
  static vtkNew<vtkPolyData> getRegionPolyData(const Geometry::Region2d* region,
                                               const Geometry::Points2d* points, int layer);
  static vtkNew<vtkPolyData> getRegionLinePolyData(const Geometry::Region2d* region,
                                                   const Geometry::Points2d* points, int layer);

 protected:
  // Clipping cuts a region into parts. A part that is not seen is empty and keeps its place.
  using VisibleRegion = std::vector<Polygon3>;
  using ProjectedPart = std::vector<Geometry::EdgeStartPoint2d>;
  using ProjectedRegion = std::vector<ProjectedPart>;
  using ProjectedObject = std::vector<ProjectedRegion>;
  using EdgeNumbers = std::vector<int>;

  Shot::Shot2d* getProjection(ProjectionType type);

  // For a point in the polygon's plane: whether the polygon winds around it or has a corner there.
  static bool isPointInArea3dConvex(const Vec3& point, const Polygon3& polygon);
  // Whether the line of sight meets the regions an odd number of times.
  bool isCameraInObject(const std::vector<vtkSmartPointer<vtkPolyData>>* regions) const;
  static void printPoints(const std::vector<Coordinates>& points);

  ProjectedObject projectPoints(const Scene::Object& object,
                                const std::vector<VisibleRegion>& regions,
                                ProjectionType type) const;
  // The starts of `pieces` equal pieces of each edge; rounding may add one more. A single edge
  // shorter than 0.0001 empties the result.
  static std::vector<Geometry::EdgeStartPoint3d> splitPoints(const EdgeNumbers* dockingEdges,
                                                             const Polygon3& polygon,
                                                             int64_t pieces);
  // The polygon is a part of the region that has this outline and these docking edges.
  static ProjectedPart projectPointsRadial(const EdgeNumbers* dockingEdges, const Polygon3& polygon,
                                           const Polygon3& outline, const CameraFrame& camera,
                                           int64_t pieces);
  static ProjectedPart projectPointsSquare(const EdgeNumbers* dockingEdges, const Polygon3& polygon,
                                           const Polygon3& outline, const CameraFrame& camera,
                                           int64_t pieces);

  // For each part, the numbers of the edges that it shares with another, once for each match.
  static std::vector<EdgeNumbers> getDockingEdges(const ProjectedRegion& parts);

 private:
  Geometry::Point3d& eye() const;
  Vec3 forward() const;

  void settleEye();
  std::vector<EyeContact> findEyeContacts() const;
  std::optional<Vec3> footOfEyeOn(const ClippedPolygon& polygon) const;

  std::vector<ProjectedObject> projectObjects(ProjectionType type) const;
  std::vector<VisibleRegion> visibleRegions(const Scene::Object& object,
                                            RegionClipper& clipper) const;
  bool facesAwayFromEye(const ClippedPolygon& polygon) const;

  std::unique_ptr<Shot::Shot2d> assembleShot(const std::vector<ProjectedObject>& projected) const;
  std::unique_ptr<Shot::Shot2d> createEmptyShot() const;
  void addObject(Shot::Shot2d& shot, int index, const ProjectedObject& projected,
                 PointNumbering& numbering) const;
  static void addParts(Shot::Shot2d& shot, const Geometry::Region2d& blank,
                       const ProjectedRegion& parts, PointNumbering& numbering);

  Scene::Scene3D* scene_ = nullptr;
  Base::Brushes* brushes_ = nullptr;
  Base::Pens* pens_ = nullptr;
  Geometry::Points3d* points_ = nullptr;
  Scene::Objects* objects_ = nullptr;
  Base::Properties* properties_ = nullptr;
  Base::Scales* scales_ = nullptr;
  Base::View* view_ = nullptr;
  int propertyNum_ = -1;
  int scaleNum_ = -1;
  double d1_ = 0.01;  // In scene units: an eye nearer than this to a polygon lies on it.
  double d2_ = 1.0;   // In degrees: a line of sight within this angle of a polygon runs along it.
  std::set<const Geometry::Region*> eyeRegions_;  // All that the eye lay on.
};

}  // namespace SnapshotLib::Algorithm
