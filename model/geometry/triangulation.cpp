#include "model/geometry/triangulation.h"

#include <vtkCellArray.h>
#include <vtkContourTriangulator.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

namespace SnapshotLib::Geometry {

std::vector<Triangle> triangulate(const std::vector<Loop>& loops) {
  vtkNew<vtkPoints> points;
  points->SetDataTypeToDouble();
  vtkNew<vtkCellArray> lines;
  for (const Loop& loop : loops) {
    const vtkIdType first = points->GetNumberOfPoints();
    const vtkIdType n = loop.size();
    if (n < 3) continue;
    for (vtkIdType i = 0; i < n; ++i) {
      points->InsertNextPoint(loop[i].getX(), loop[i].getY(), loop[i].getZ());
      lines->InsertNextCell({first + i, first + (i + 1) % n});
    }
  }
  if (lines->GetNumberOfCells() == 0) return {};
  vtkNew<vtkPolyData> data;
  data->SetPoints(points);
  data->SetLines(lines);
  vtkNew<vtkCellArray> cells;
  vtkContourTriangulator::TriangulateContours(data, 0, lines->GetNumberOfCells(), cells, nullptr);
  std::vector<Triangle> triangles;
  vtkIdType count = 0;
  const vtkIdType* ids = nullptr;
  for (cells->InitTraversal(); cells->GetNextCell(count, ids);) {
    Triangle& triangle = triangles.emplace_back();
    for (int k = 0; k < 3; ++k) {
      const double* p = points->GetPoint(ids[k]);
      triangle[k] = {p[0], p[1], p[2]};
    }
  }
  return triangles;
}

}  // namespace SnapshotLib::Geometry
