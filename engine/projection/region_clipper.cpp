/*
 * Cuts regions at the camera plane with one VTK run for a whole batch, and hands the results out
 * region by region. clipNext asks for a new batch when the current one is used up; clipBatch turns
 * the regions into labelled cells, clips them and sorts the pieces back by label. Cell positions
 * alone would not do, since a region may be skipped beforehand or vanish in the cut.
 */
#include "engine/projection/region_clipper.h"

#include <vtkCellData.h>
#include <vtkIdList.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkPolygon.h>

#include <algorithm>
#include <iostream>
#include <span>

#include "engine/geometry/model_points.h"
#include "engine/geometry/vtk_utils.h"

namespace SnapshotLib::Algorithm {
namespace {

using Utils::VtkUtils;

constexpr size_t kBatchSize = 2048;
constexpr const char* kRegionArray = "region";

// One cell for each region that is a polygon, labelled with the region's position.
vtkSmartPointer<vtkPolyData> labelledCells(std::span<const Geometry::Region* const> regions,
                                           const Geometry::Points3d* points) {
  auto data = VtkUtils::createPolydata();
  vtkNew<vtkIntArray> labels;
  labels->SetName(kRegionArray);
  for (int i = 0; i < std::ssize(regions); ++i) {
    if (!hasThreePoints(*regions[i])) continue;
    VtkUtils::addCell(*data, *data->GetPolys(), outlineOf(*regions[i], points));
    // Labels and cells must grow together. If the middle one of three regions has only two points,
    // the labels are 0 and 2.
    labels->InsertNextValue(i);
  }
  data->GetCellData()->AddArray(labels);
  return data;
}

ClippedPolygon readPolygon(vtkPoints* points, vtkIdList& ids) {
  ClippedPolygon polygon;
  polygon.points.reserve(ids.GetNumberOfIds());
  for (const vtkIdType id : ids) {
    double point[3];
    points->GetPoint(id, point);
    polygon.points.push_back({point[0], point[1], point[2]});
  }
  double normal[3];
  vtkPolygon::ComputeNormal(points, static_cast<int>(ids.GetNumberOfIds()), ids.begin(), normal);
  // Kept in memory, or GCC 12 drops the rounding when it vectorises the conversions.
  const volatile float rounded[] = {static_cast<float>(normal[0]), static_cast<float>(normal[1]),
                                    static_cast<float>(normal[2])};
  polygon.normal = {rounded[0], rounded[1], rounded[2]};
  return polygon;
}

}  // namespace

bool hasThreePoints(const Geometry::Region& region) { return region.getPoints()->size() >= 3; }

bool checkHasThreePoints(const Geometry::Region& region) {
  if (!hasThreePoints(region)) std::cout << "Error: region points size < 3 \n";
  return hasThreePoints(region);
}

std::vector<ClippedPolygon> RegionClipper::clipNext() {
  // At the start all of these are zero, so the first call fills the batch; with full batches the
  // 2049th call fills the next.
  if (next_ == batchStart_ + batch_.size()) {
    batchStart_ = next_;
    clipBatch();
  }
  checkHasThreePoints(*regions_[next_]);
  // The result is moved out, so each region can be had once, in order, and there must be no more
  // calls than regions.
  return std::move(batch_[next_++ - batchStart_]);
}

void RegionClipper::clipBatch() {
  batch_.assign(std::min(kBatchSize, regions_.size() - batchStart_), {});
  const auto regions = std::span(regions_).subspan(batchStart_, batch_.size());
  const auto clipped =
      VtkUtils::clip(labelledCells(regions, points_), toCoordinates(eye_), toCoordinates(forward_));

  auto* labels = vtkIntArray::SafeDownCast(clipped->GetCellData()->GetArray(kRegionArray));
  vtkNew<vtkIdList> ids;
  for (vtkIdType cell = 0; cell < clipped->GetNumberOfPolys(); ++cell) {
    clipped->GetPolys()->GetCellAtId(cell, ids);
    // The cell data of vtkPolyData counts vertices and lines before polygons, so a polygon's index
    // finds its label only while the clipped data holds nothing but polygons.
    batch_[labels->GetValue(cell)].push_back(readPolygon(clipped->GetPoints(), *ids));
  }
}

}  // namespace SnapshotLib::Algorithm
