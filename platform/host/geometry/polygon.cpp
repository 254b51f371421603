/*
 * Turns the rings of a face into triangles. Rings without area are dropped first; if a single
 * strictly convex ring is left, it is cut into a fan, and everything else goes through the
 * advancing front. The area vector of the outline gives the side from which corners are judged.
 */
#include "platform/host/geometry/polygon.h"

#include <algorithm>

#include "platform/base/advancing_front.h"

namespace Host {
namespace {

bool isStrictlyConvex(const Ring& ring, const XYZ& normal) {
  for (size_t i = 0; i < ring.size(); ++i) {
    const XYZ& corner = ring[(i + 1) % ring.size()];
    // A straight corner gives 0 and fails too, since a fan could get a triangle without area from
    // it.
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

// The triangles run as the largest ring does.
Mesh triangulateRings(const std::vector<Ring>& rings) {
  std::vector<platform::FlatFace::Loop> loops;
  for (const Ring& ring : rings) {
    platform::FlatFace::Loop& loop = loops.emplace_back();
    for (const XYZ& point : ring) loop.push_back({point.X, point.Y, point.Z});
  }
  platform::FlatFace face(loops);
  Mesh mesh{{}, platform::triangulateByAdvancingFront(face), {}};
  for (const auto& [x, y, z] : face.spacePoints) mesh.Vertices.push_back({x, y, z});
  return mesh;
}

}  // namespace

XYZ areaVector(std::span<const XYZ> ring) {
  XYZ sum;
  for (size_t i = 2; i < ring.size(); ++i) {
    // A triangle that turns the other way counts negative, which makes up for inward corners. The
    // unit square gives two triangles of 1 each, so 2.
    sum = sum + (ring[i - 1] - ring[0]).Cross(ring[i] - ring[0]);
  }
  return sum;
}

Mesh triangulate(std::vector<Ring> rings) {
  const XYZ normal = areaVector(rings.front()).Normalized();
  std::erase_if(rings, [](const Ring& ring) { return areaVector(ring) == XYZ(); });
  if (rings.size() == 1 && isStrictlyConvex(rings.front(), normal)) {
    return fanOf(std::move(rings.front()));
  }
  return triangulateRings(rings);
}

}  // namespace Host
