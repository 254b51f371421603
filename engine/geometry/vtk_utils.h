#pragma once

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <vector>

#include "engine/geometry/vec.h"

namespace SnapshotLib::Utils {

// The points of all results are doubles.
class VtkUtils {
 public:
  // The part of the data on that side of the plane into which the normal points. Null gives none.
  static vtkSmartPointer<vtkPolyData> clip(const vtkSmartPointer<vtkPolyData>& data,
                                           const Coordinates& origin, const Coordinates& normal);
  static vtkSmartPointer<vtkPolyData> createPolydataFromPolygon(
      const std::vector<Coordinates>& polygon);

  // Empty data that takes polygons and lines.
  static vtkSmartPointer<vtkPolyData> createPolydata();
  // Adds a cell, over new points of its own, to the polygons or the lines of the data.
  static void addCell(vtkPolyData& data, vtkCellArray& cells, const Polygon3& points);
};

}  // namespace SnapshotLib::Utils
