/*
 * Splits the face bounded by a set of loops into triangles. The loops become one flat face with
 * numbered vertices, VTK triangulates it, and the result is kept if it covers the face exactly;
 * otherwise an advancing front does the work anew. Until the end, triangles are triples of vertex
 * indices, so VTK, the check and the fallback must share one numbering. The last step turns
 * indices into points and marks the edges that lie on the boundary.
 */
#include "model/geometry/triangulation.h"

#include <vtkCellArray.h>
#include <vtkContourTriangulator.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>

#include "platform/base/advancing_front.h"

namespace SnapshotLib::Geometry {
namespace {

using platform::FlatFace;
using Corners = FlatFace::Corners;
using Edge = FlatFace::Edge;

// Making VTK's objects costs more than triangulating a wall, so each thread keeps one set.
class VtkTriangulator {
 public:
  // vtkPoints holds floats by default, which would round the coordinates before the triangulation.
  VtkTriangulator() { points_->SetDataTypeToDouble(); }

  std::vector<Corners> triangulate(const FlatFace& face) {
    // Reset empties the lists but keeps their memory. Point ids restart at 0, so the id VTK gives
    // a point equals its index in spacePoints.
    points_->Reset();
    cells_->Reset();
    for (const auto& point : face.spacePoints) points_->InsertNextPoint(point.data());
    if (face.loopCount == 1) {
      triangulateOutline(face);
    } else {
      triangulateContours(face);
    }
    return readCells();
  }

 private:
  void triangulateOutline(const FlatFace& face) {
    ids_->Reset();
    // One loop needs no line cells: the start of each boundary edge, in order, gives the polygon.
    for (const Edge edge : face.boundary) ids_->InsertNextId(edge.from);
    vtkContourTriangulator::TriangulatePolygon(ids_, points_, cells_);
  }

  void triangulateContours(const FlatFace& face) {
    vtkNew<vtkCellArray> lines;
    for (const Edge edge : face.boundary) lines->InsertNextCell({edge.from, edge.to});
    vtkNew<vtkPolyData> contours;
    contours->SetPoints(points_);
    contours->SetLines(lines);
    vtkContourTriangulator::TriangulateContours(contours, 0, lines->GetNumberOfCells(), cells_,
                                                nullptr);
  }

  std::vector<Corners> readCells() {
    std::vector<Corners> triangles(cells_->GetNumberOfCells());
    cells_->InitTraversal();
    for (Corners& corners : triangles) {
      // ids_ is scratch space here too, so the outline's ids are overwritten.
      cells_->GetNextCell(ids_);
      std::copy_n(ids_->begin(), 3, corners.begin());
    }
    return triangles;
  }

  vtkNew<vtkPoints> points_;
  vtkNew<vtkIdList> ids_;
  vtkNew<vtkCellArray> cells_;
};

// Triangles that all turn left, and whose edges cancel but for the boundary, cover the face
// exactly once. A sliver fails too, and so does what may be the gap between loops that touch.
bool coversExactly(const FlatFace& face, const std::vector<Corners>& triangles) {
  const double thinnest = std::max(FlatFace::kSliver, face.touchDistance);
  std::vector<Edge> forward;
  forward.reserve(3 * triangles.size() + face.boundary.size());
  for (const auto& [a, b, c] : triangles) {
    const double longest =
        std::max({face.distance(a, b), face.distance(b, c), face.distance(c, a)});
    // Twice the area over the longest side is the triangle's height: 6 over 3 gives 2. Comparing
    // products avoids dividing by 0 when the corners coincide.
    if (static_cast<double>(face.twiceArea(a, b, c)) <= thinnest * longest) return false;
    forward.insert(forward.end(), {{a, b}, {b, c}, {c, a}});
  }
  // With the boundary added backwards, each edge should meet its opposite. Triangle 0, 1, 2 on its
  // own gives 01, 12, 20 and 10, 21, 02, the same six when turned round; a missing triangle leaves
  // edges unpaired.
  for (const Edge edge : face.boundary) forward.push_back({edge.to, edge.from});
  std::vector<Edge> backward = forward;
  for (Edge& edge : backward) std::swap(edge.from, edge.to);
  std::ranges::sort(forward);
  std::ranges::sort(backward);
  return forward == backward;
}

FlatFace flatten(const std::vector<Loop>& loops) {
  std::vector<FlatFace::Loop> plainLoops;
  for (const Loop& loop : loops) {
    FlatFace::Loop& plain = plainLoops.emplace_back();
    plain.reserve(loop.size());
    for (const Point3d& p : loop) plain.push_back({p.getX(), p.getY(), p.getZ()});
  }
  return FlatFace(plainLoops);
}

Point3d scenePoint(const FlatFace& face, int vertex) {
  const auto [x, y, z] = face.spacePoints[vertex];
  return {x, y, z};
}

bool isOnBoundary(const FlatFace& face, int a, int b) {
  // Compares places, not indices, so different vertices at one place count as the same.
  const auto isSame = [&, precision = Point3d::Precision](int first, int second) {
    const FlatFace::SpacePoint &p = face.spacePoints[first], &q = face.spacePoints[second];
    return std::abs(p[0] - q[0]) < precision && std::abs(p[1] - q[1]) < precision &&
           std::abs(p[2] - q[2]) < precision;
  };
  return std::ranges::any_of(face.boundary, [&](Edge edge) {
    return (isSame(edge.from, a) && isSame(edge.to, b)) ||
           (isSame(edge.from, b) && isSame(edge.to, a));
  });
}

}  // namespace

std::vector<Triangle> triangulate(const std::vector<Loop>& loops) {
  FlatFace face = flatten(loops);
  if (face.loopCount == 0) return {};

  // VTK 9.1 fills holes and drops triangles on most facades whose windows stand in rows.
  thread_local VtkTriangulator vtk;
  std::vector<Corners> corners = vtk.triangulate(face);
  if (!coversExactly(face, corners)) corners = platform::triangulateByAdvancingFront(face);

  std::vector<Triangle> triangles;
  triangles.reserve(corners.size());
  for (const auto& [a, b, c] : corners) {
    triangles.push_back(
        {{scenePoint(face, a), scenePoint(face, b), scenePoint(face, c)},
         {isOnBoundary(face, a, b), isOnBoundary(face, b, c), isOnBoundary(face, c, a)}});
  }
  return triangles;
}

}  // namespace SnapshotLib::Geometry
