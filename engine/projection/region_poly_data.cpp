// ShotCreator: regions as VTK polygon data.

#include <vtkCellArray.h>
#include <vtkTriangleFilter.h>

#include <algorithm>

#include "engine/geometry/model_points.h"
#include "engine/geometry/vtk_utils.h"
#include "engine/projection/region_clipper.h"
#include "engine/projection/shot_creator.h"

namespace SnapshotLib::Algorithm {
namespace {

using Utils::VtkUtils;

// The shallow copy shares the reference-counted arrays, so points and cells outlive the filter or
// pointer that they came from without being duplicated.
vtkNew<vtkPolyData> takeOver(vtkPolyData* data) {
  vtkNew<vtkPolyData> handle;
  handle->ShallowCopy(data);
  return handle;
}

Polygon3 onLayer(const Polygon2& outline, int layer) {
  Polygon3 lifted;
  for (const auto [x, y] : outline) lifted.push_back({x, y, layer * ShotCreator::depthShift});
  return lifted;
}

vtkNew<vtkPolyData> polygonData(const Polygon3& outline) {
  const auto data = VtkUtils::createPolydata();
  VtkUtils::addCell(*data, *data->GetPolys(), outline);
  return takeOver(data);
}

vtkNew<vtkPolyData> triangulated(vtkPolyData* data) {
  vtkNew<vtkTriangleFilter> filter;
  filter->SetInputData(data);
  // GetOutput does not run the filter by itself, so without this the result would be empty.
  filter->Update();
  return takeOver(filter->GetOutput());
}

// The stretches of the closed outline between its docking edges.
std::vector<Polygon3> drawnRuns(const Polygon3& outline, const std::vector<int>& dockingEdges) {
  std::vector<Polygon3> runs(1);
  // The extra round returns to the first point and so closes the outline. With points p0 to p3 and
  // docking edge 2, the runs are p0 p1 and p2 p3 p0.
  for (int i = 0; i <= std::ssize(outline); ++i) {
    runs.back().push_back(outline[i % outline.size()]);
    if (std::ranges::count(dockingEdges, i + 1) > 0) runs.emplace_back();
  }
  // Two docking edges in a row leave a run of a single point between them, which makes no line.
  std::erase_if(runs, [](const Polygon3& run) { return run.size() < 2; });
  return runs;
}

vtkNew<vtkPolyData> lineData(const Polygon3& outline, const std::vector<int>* dockingEdges) {
  // This also keeps an empty outline away from drawnRuns, which takes remainders by its size.
  if (outline.size() < 2) return {};
  const std::vector<int> docking = dockingEdges ? *dockingEdges : std::vector<int>();
  const auto data = VtkUtils::createPolydata();
  vtkCellArray& lines = *data->GetLines();
  for (const Polygon3& run : drawnRuns(outline, docking)) VtkUtils::addCell(*data, lines, run);
  if (docking.empty()) {
    // An unbroken outline is closed by id as well as by position.
    lines.InsertCellPoint(0);
    // The only run already repeats the first point at its end, as a point with an id of its own.
    // Four outline points thus give five ids from addCell, and the added id 0 makes six.
    lines.UpdateCellCount(static_cast<int>(outline.size()) + 2);
  }
  return takeOver(data);
}

}  // namespace

vtkNew<vtkPolyData> ShotCreator::getRegionPolyData(const Geometry::Region* region,
                                                   const Geometry::Points3d* points) {
  // Too few points give empty data and a message, not an exception.
  if (!checkHasThreePoints(*region)) return {};
  return polygonData(outlineOf(*region, points));
}

vtkNew<vtkPolyData> ShotCreator::getRegionPolyDataTriangulated(const Geometry::Region* region,
                                                               const Geometry::Points3d* points) {
  if (!checkHasThreePoints(*region)) return {};
  return triangulated(polygonData(outlineOf(*region, points)));
}

vtkNew<vtkPolyData> ShotCreator::getRegionLinePolyData(const Geometry::Region* region,
                                                       const Geometry::Points3d* points) {
  // Two points are enough for a line, so the check for three is not made here.
  return lineData(outlineOf(*region, points), region->getDockingEdges());
}

vtkNew<vtkPolyData> ShotCreator::getRegionPolyData(const Geometry::Region2d* region,
                                                   const Geometry::Points2d* points, int layer) {
  return triangulated(polygonData(onLayer(outlineOf(*region, points), layer)));
}

vtkNew<vtkPolyData> ShotCreator::getRegionLinePolyData(const Geometry::Region2d* region,
                                                       const Geometry::Points2d* points,
                                                       int layer) {
  // The outline is lifted just as the area is, so both lie at the same depth when they are given
  // the same layer.
  return lineData(onLayer(outlineOf(*region, points), layer), region->getDockingEdges());
}

}  // namespace SnapshotLib::Algorithm
