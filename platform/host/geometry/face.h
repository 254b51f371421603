#pragma once

#include <array>
#include <vector>

#include "platform/host/geometry/curve.h"
#include "platform/host/geometry/reference.h"

namespace Host {

struct Mesh {
  std::vector<XYZ> Vertices;
  // Positions in Vertices, counter-clockwise seen from outside.
  std::vector<std::array<int, 3>> Triangles;
  ElementId MaterialElementId;
};

// A closed boundary. Edge k runs from corner k to the next, the last one back to the first.
struct Loop {
  struct ArcEdge {
    size_t edge;
    XYZ pointOnArc;
  };

  std::vector<XYZ> corners;
  // The edges that are not straight.
  std::vector<ArcEdge> arcs = {};
};

// A planar face. The first loop is its outline, counter-clockwise seen from outside; further loops
// are holes.
class Face {
 public:
  explicit Face(std::vector<Loop> loops, ElementId materialId = ElementId::InvalidElementId);

  // The invalid id for a face without a material.
  ElementId MaterialElementId() const { return materialId_; }
  std::vector<CurveLoop> GetEdgesAsCurveLoops() const;
  // The outward unit normal, which is the same everywhere; zero for a face without area.
  XYZ ComputeNormal(const UV& point = {}) const;
  // Covers the face with triangles whose vertices are the points of its tessellated edges.
  Mesh Triangulate() const;
  // Its element id is invalid until the face is part of an element.
  Host::Reference Reference() const { return {ownerId_, ElementReferenceType::Surface, index_}; }

  const std::vector<Loop>& loops() const { return loops_; }
  // The reference with the point of the face that is nearest to `point`; nothing without an area.
  std::optional<Host::Reference> pickNearest(const XYZ& point) const;
  // A mirror image still faces outward. Arcs that would not stay circular become straight steps.
  Face transformed(const Transform& transform) const;
  void setOwner(ElementId ownerId, int index);

 private:
  std::vector<Loop> loops_;
  ElementId materialId_;
  ElementId ownerId_;
  int index_ = 0;
};

}  // namespace Host
