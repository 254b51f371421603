/*
 * Works on planar faces bounded by loops of corners, some of whose edges are arcs. Loops are
 * turned either into curves, for exact edges and nearest points, or into rings of points with the
 * arcs tessellated, for area, containment and triangles. Picking projects a point onto the plane
 * if the outline covers it outside the holes, and otherwise falls back to the edges. The direction
 * of the loops carries the outward side, so a mirroring transform has to reverse them.
 */
#include "platform/host/geometry/face.h"

#include <algorithm>

#include "platform/host/geometry/polygon.h"

namespace Host {
namespace {

CurveLoop edgesOf(const Loop& loop) {
  const size_t count = loop.corners.size();
  CurveLoop edges;
  edges.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // With 4 corners, edge 3 runs from corner 3 back to corner 0.
    edges.emplace_back(loop.corners[i], loop.corners[i + 1 < count ? i + 1 : 0]);
  }
  for (const auto& [index, pointOnArc] : loop.arcs) {
    // An arc that names an edge beyond the last makes at() throw std::out_of_range.
    Curve& edge = edges.at(index);
    edge = Curve(edge.GetEndPoint(0), edge.GetEndPoint(1), pointOnArc);
  }
  return edges;
}

Ring ringOf(const Loop& loop) {
  Ring ring;
  for (const Curve& edge : edgesOf(loop)) {
    // An edge without length would add a repeated point to the ring. edgesOf() itself keeps such
    // edges, so that edge numbers match the corners.
    if (edge.GetEndPoint(0) == edge.GetEndPoint(1)) continue;
    const std::vector<XYZ> points = edge.Tessellate();
    // The last point is left out because the next edge starts with it; four straight edges give
    // four points.
    ring.insert(ring.end(), points.begin(), points.end() - 1);
  }
  return ring;
}

// Spares a loop of straight edges the copy.
template <class Function>
auto withRing(const Loop& loop, Function function) {
  return loop.arcs.empty() ? function(loop.corners) : function(ringOf(loop));
}

// Coordinates within the plane of a face.
class PlaneFrame {
 public:
  PlaneFrame(const XYZ& origin, const XYZ& normal) : origin_(origin) {
    // The helper axis must not be nearly parallel to the normal, or the cross product would
    // vanish. The normal has to be of unit length, since axisV_ is not normalized.
    const XYZ level = std::abs(normal.Z) < 0.9 ? XYZ{0, 0, 1} : XYZ{0, 1, 0};
    axisU_ = level.Cross(normal).Normalized();
    axisV_ = normal.Cross(axisU_);
  }

  UV project(const XYZ& point) const {
    return {(point - origin_).Dot(axisU_), (point - origin_).Dot(axisV_)};
  }

 private:
  XYZ origin_;
  XYZ axisU_;
  XYZ axisV_;
};

// Counts the edges crossed by a ray from the point towards larger U; an odd number means inside.
// From the middle of a square only one side is crossed.
bool surrounds(const Ring& ring, const PlaneFrame& frame, const UV& point) {
  bool inside = false;
  for (size_t i = 0; i < ring.size(); ++i) {
    const UV a = frame.project(ring[i]);
    const UV b = frame.project(ring[(i + 1) % ring.size()]);
    // Comparing with > on both ends counts a corner on the ray once for the two edges that pass
    // through it, and skips level edges, which would divide by zero below.
    if ((a.V > point.V) == (b.V > point.V)) continue;
    if (point.U < a.U + (point.V - a.V) / (b.V - a.V) * (b.U - a.U)) inside = !inside;
  }
  return inside;
}

bool covers(const std::vector<Loop>& loops, const PlaneFrame& frame, const UV& point) {
  const auto surroundsPoint = [&](const Loop& loop) {
    return withRing(loop, [&](const Ring& ring) { return surrounds(ring, frame, point); });
  };
  return surroundsPoint(loops.front()) &&
         std::none_of(loops.begin() + 1, loops.end(), surroundsPoint);
}

XYZ nearestOnEdges(const std::vector<Loop>& loops, const XYZ& point) {
  // Requires an outline with at least one corner, which a face with a normal has.
  XYZ nearest = loops.front().corners.front();
  for (const Loop& loop : loops) {
    for (const Curve& edge : edgesOf(loop)) {
      const XYZ candidate = edge.nearestPoint(point);
      if (candidate.DistanceTo(point) < nearest.DistanceTo(point)) nearest = candidate;
    }
  }
  return nearest;
}

// The first corner stays first.
void reverse(Loop& loop) {
  if (loop.corners.empty()) return;
  // Corners 0 1 2 3 become 0 3 2 1. The edge from 0 to 1 was number 0 and is now the last, 4 - 1 -
  // 0 = 3, so the arcs are renumbered to match.
  std::reverse(loop.corners.begin() + 1, loop.corners.end());
  for (Loop::ArcEdge& arc : loop.arcs) arc.edge = loop.corners.size() - 1 - arc.edge;
}

}  // namespace

Face::Face(std::vector<Loop> loops, ElementId materialId)
    : loops_(std::move(loops)), materialId_(materialId) {}

std::vector<CurveLoop> Face::GetEdgesAsCurveLoops() const {
  std::vector<CurveLoop> curveLoops(loops_.size());
  std::ranges::transform(loops_, curveLoops.begin(), edgesOf);
  return curveLoops;
}

XYZ Face::ComputeNormal(const UV&) const {
  // The outline alone decides the normal; holes have no say in it.
  return loops_.empty() ? XYZ() : withRing(loops_.front(), areaVector).Normalized();
}

Mesh Face::Triangulate() const {
  Mesh mesh;
  // A face without area yields an empty mesh that still carries the material.
  if (ComputeNormal().Length() > 0) {
    std::vector<Ring> rings(loops_.size());
    std::ranges::transform(loops_, rings.begin(), ringOf);
    mesh = triangulate(std::move(rings));
  }
  mesh.MaterialElementId = materialId_;
  return mesh;
}

std::optional<Reference> Face::pickNearest(const XYZ& point) const {
  const XYZ normal = ComputeNormal();
  if (!(normal.Length() > 0)) return std::nullopt;
  const XYZ& origin = loops_.front().corners.front();
  const PlaneFrame frame(origin, normal);

  Host::Reference pick = Reference();
  // A covered point drops straight onto the plane along the normal.
  pick.GlobalPoint = covers(loops_, frame, frame.project(point))
                         ? point - (point - origin).Dot(normal) * normal
                         : nearestOnEdges(loops_, point);
  pick.UVPoint = frame.project(pick.GlobalPoint);
  return pick;
}

Face Face::transformed(const Transform& transform) const {
  Face result = *this;
  for (Loop& loop : result.loops_) {
    // Must come before the corners move, because the arcs are circular only in the original space.
    // The new loop holds the tessellated points as corners and no arcs.
    if (!loop.arcs.empty() && !transform.IsConformal()) loop = {ringOf(loop)};
    for (XYZ& corner : loop.corners) corner = transform.OfPoint(corner);
    for (Loop::ArcEdge& arc : loop.arcs) arc.pointOnArc = transform.OfPoint(arc.pointOnArc);
    // Mirroring turns counter-clockwise into clockwise, which would make the face point inward.
    if (transform.Determinant() < 0) reverse(loop);
  }
  return result;
}

void Face::setOwner(ElementId ownerId, int index) {
  ownerId_ = ownerId;
  index_ = index;
}

}  // namespace Host
