#include "engine/geometry/vtk_utils.h"

#include <vtkBoundingBox.h>
#include <vtkCellArray.h>
#include <vtkClipPolyData.h>
#include <vtkMergePoints.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkPlane.h>
#include <vtkPoints.h>

#include <algorithm>

namespace SnapshotLib::Utils {
namespace {

// VTK measures points with a pool of threads, and a shot is to stay on the thread that asks for it.
// Choosing another backend instead would switch it for the whole process.
class SerialPoints : public vtkPoints {
 public:
  static SerialPoints* New() { VTK_STANDARD_NEW_BODY(SerialPoints); }

  void ComputeBounds() override {
    vtkBoundingBox box;
    for (vtkIdType i = 0; i < GetNumberOfPoints(); ++i) box.AddPoint(GetPoint(i));
    box.GetBounds(Bounds);
  }

 private:
  SerialPoints() : vtkPoints(VTK_DOUBLE) {}
};

}  // namespace

vtkSmartPointer<vtkPolyData> VtkUtils::clip(const vtkSmartPointer<vtkPolyData>& data,
                                            const Coordinates& origin, const Coordinates& normal) {
  auto result = vtkSmartPointer<vtkPolyData>::New();
  if (!data) return result;

  vtkNew<vtkPlane> plane;
  plane->SetOrigin(component(origin, 0), component(origin, 1), component(origin, 2));
  plane->SetNormal(component(normal, 0), component(normal, 1), component(normal, 2));
  vtkNew<vtkClipPolyData> filter;
  filter->SetClipFunction(plane);
  // The filter's own locator has 50 divisions on each axis, however few the points.
  vtkNew<vtkMergePoints> locator;
  const int divisions =
      std::clamp(static_cast<int>(2 * std::cbrt(data->GetNumberOfPoints())), 1, 50);
  locator->SetDivisions(divisions, divisions, divisions);
  filter->SetLocator(locator);
  filter->SetInputData(data);
  filter->Update();
  result->ShallowCopy(filter->GetOutput());
  return result;
}

vtkSmartPointer<vtkPolyData> VtkUtils::createPolydataFromPolygon(
    const std::vector<Coordinates>& polygon) {
  Polygon3 points;
  for (const Coordinates& point : polygon) points.push_back(toVec3(point));
  auto data = createPolydata();
  addCell(*data, *data->GetPolys(), points);
  return data;
}

vtkSmartPointer<vtkPolyData> VtkUtils::createPolydata() {
  auto data = vtkSmartPointer<vtkPolyData>::New();
  data->SetPoints(vtkNew<SerialPoints>());
  data->SetPolys(vtkNew<vtkCellArray>());
  data->SetLines(vtkNew<vtkCellArray>());
  return data;
}

void VtkUtils::addCell(vtkPolyData& data, vtkCellArray& cells, const Polygon3& points) {
  cells.InsertNextCell(static_cast<int>(points.size()));
  for (const auto& [x, y, z] : points) {
    cells.InsertCellPoint(data.GetPoints()->InsertNextPoint(x, y, z));
  }
}

}  // namespace SnapshotLib::Utils
