/*
 * Compares a shot with its scene at single points. brushMetFirst turns a shot point back into a
 * ray from the eye and finds the nearest triangle, while brushDrawnLast finds the region painted
 * on top there. Both give kSky when nothing is hit, so a brush numbered 0 could not be told from
 * the sky.
 */
#pragma once

#include <limits>

#include "engine/depth_sort/polygon_relations.h"
#include "engine/geometry/model_points.h"
#include "engine/tests/scenes.h"

// What should be seen at a point of a shot, and what is. Faces are told apart by their brushes.
namespace SnapshotLib::test {

inline constexpr int kSky = 0;

// Undoes the projection: in the angular kind, p.x = 1 is 90 degrees to the right. The spherical
// kind needs p within the unit circle, or the root is NaN.
inline Vec3 sightThrough(Vec2 p, const Pose& pose) {
  const Vec3 forward = normalized(pose.forward);
  const Vec3 right = normalized(cross(forward, pose.up));
  const Vec3 up = cross(right, forward);
  if (pose.kind == Base::ViewCameraKind::Spherical) {
    return p.x * right + p.y * up + std::sqrt(1 - p.x * p.x - p.y * p.y) * forward;
  }
  const Vec3 level = std::sin(p.x * kPi / 2) * right + std::cos(p.x * kPi / 2) * forward;
  return std::cos(p.y * kPi / 2) * level + std::sin(p.y * kPi / 2) * up;
}

// Infinite when the ray misses the triangle.
inline double distanceAlong(const Vec3& from, const Vec3& sight, const Polygon3& triangle) {
  const Vec3 a = triangle[0] - from, b = triangle[1] - from, c = triangle[2] - from;
  const double volume = dot(a, cross(b, c));
  double sum = 0;
  for (const Vec3& side : {cross(a, b), cross(b, c), cross(c, a)}) {
    // Each share is a corner's weight in the sight vector. At the hit the weights add up to 1, so
    // shares totalling 0.5 mean a distance of 2.
    const double share = dot(sight, side) / volume;
    if (!(share >= 0)) return std::numeric_limits<double>::infinity();
    sum += share;
  }
  return 1 / sum;
}

// For a scene of triangles.
inline int brushMetFirst(const Scene::Scene3D& scene, const Pose& pose, Vec2 point) {
  const Vec3 sight = sightThrough(point, pose);
  double nearest = std::numeric_limits<double>::infinity();
  int brush = kSky;
  for (const auto* object : *scene.getObjects()) {
    for (const auto* region : *object->getRegions()) {
      const double distance = distanceAlong(pose.eye, sight, outlineOf(*region, scene.getPoints()));
      // Must precede the update of `nearest`; on a tie the earlier region stays.
      if (distance < nearest) brush = region->getBrushNumber();
      nearest = std::min(nearest, distance);
    }
  }
  return brush;
}

inline int brushDrawnLast(const Shot::Shot2d& shot, Vec2 point) {
  int brush = kSky;
  for (const auto* region : *shot.getRegions()) {
    if (Algorithm::isContainsPointArea(outlineOf(*region, shot.getPoints()), point)) {
      brush = region->getBrushNumber();
    }
  }
  return brush;
}

}  // namespace SnapshotLib::test
