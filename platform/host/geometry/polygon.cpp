#include "platform/host/geometry/polygon.h"

#include <vtkCellArray.h>
#include <vtkContourTriangulator.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>

namespace Host {
namespace {

bool isStrictlyConvex(const Ring& ring, const XYZ& normal) {
  for (size_t i = 0; i < ring.size(); ++i) {
    const XYZ& corner = ring[(i + 1) % ring.size()];
    const XYZ turn = (corner - ring[i]).Cross(ring[(i + 2) % ring.size()] - corner);
    if (!(turn.Dot(normal) > 0)) return false;
  }
  return true;
}

Mesh fanOf(Ring ring) {
  Mesh mesh{std::move(ring), {}, {}};
  for (int i = 1; i + 1 < std::ssize(mesh.Vertices); ++i) mesh.Triangles.push_back({0, i, i + 1});
  return mesh;
}

// The contour triangulator tells a hole by its running against the outline.
void turnHolesClockwise(std::vector<Ring>& rings, const XYZ& normal) {
  for (Ring& hole : std::span(rings).subspan(1)) {
    if (areaVector(hole).Dot(normal) > 0) std::ranges::reverse(hole);
  }
}

void addContour(const Ring& ring, vtkPoints& points, vtkCellArray& lines) {
  const vtkIdType first = points.GetNumberOfPoints();
  const vtkIdType count = std::ssize(ring);
  for (const XYZ& point : ring) points.InsertNextPoint(point.X, point.Y, point.Z);
  for (vtkIdType i = 0; i < count; ++i) lines.InsertNextCell({first + i, first + (i + 1) % count});
}

Mesh triangulateContours(const std::vector<Ring>& rings, const XYZ& normal) {
  Mesh mesh;
  vtkNew<vtkPoints> points;
  points->SetDataTypeToDouble();
  vtkNew<vtkCellArray> lines;
  for (const Ring& ring : rings) {
    addContour(ring, *points, *lines);
    mesh.Vertices.insert(mesh.Vertices.end(), ring.begin(), ring.end());
  }
  vtkNew<vtkPolyData> contours;
  contours->SetPoints(points);
  contours->SetLines(lines);

  vtkNew<vtkCellArray> triangles;
  const double direction[] = {normal.X, normal.Y, normal.Z};
  vtkContourTriangulator::TriangulateContours(contours, 0, lines->GetNumberOfCells(), triangles,
                                              direction);
  vtkIdType count = 0;
  const vtkIdType* ids = nullptr;
  for (triangles->InitTraversal(); triangles->GetNextCell(count, ids);) {
    mesh.Triangles.push_back(
        {static_cast<int>(ids[0]), static_cast<int>(ids[1]), static_cast<int>(ids[2])});
  }
  return mesh;
}

}  // namespace

XYZ areaVector(std::span<const XYZ> ring) {
  XYZ sum;
  for (size_t i = 2; i < ring.size(); ++i)
    sum = sum + (ring[i - 1] - ring[0]).Cross(ring[i] - ring[0]);
  return sum;
}

Mesh triangulate(std::vector<Ring> rings) {
  const XYZ normal = areaVector(rings.front()).Normalized();
  std::erase_if(rings, [](const Ring& ring) { return areaVector(ring) == XYZ(); });
  if (rings.size() == 1 && isStrictlyConvex(rings.front(), normal)) {
    return fanOf(std::move(rings.front()));
  }
  turnHolesClockwise(rings, normal);
  return triangulateContours(rings, normal);
}

}  // namespace Host
