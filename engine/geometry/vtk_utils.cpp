#include "engine/geometry/vtk_utils.h"

#include <vtkCellArray.h>
#include <vtkClipPolyData.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPoints.h>

namespace SnapshotLib::Utils {

vtkSmartPointer<vtkPolyData> VtkUtils::clip(const vtkSmartPointer<vtkPolyData>& data,
                                            const Coordinates& origin, const Coordinates& normal) {
  auto result = vtkSmartPointer<vtkPolyData>::New();
  if (!data) return result;

  vtkNew<vtkPlane> plane;
  plane->SetOrigin(component(origin, 0), component(origin, 1), component(origin, 2));
  plane->SetNormal(component(normal, 0), component(normal, 1), component(normal, 2));
  vtkNew<vtkClipPolyData> filter;
  filter->SetClipFunction(plane);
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
  vtkNew<vtkPoints> points;
  points->SetDataTypeToDouble();
  auto data = vtkSmartPointer<vtkPolyData>::New();
  data->SetPoints(points);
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
