#include "revit/addin/sight/sight.h"

#include <algorithm>

#include "model/utils/progressbar_utils.h"
#include "revit/addin/sight/depth_map.h"

namespace Vantel::Revit::Wendrel {
namespace {

using Host::XYZ;

// In feet. A plane that passes the eye more closely is seen edge-on.
constexpr double kEdgeOnDistance = 1e-7;
// The sine of an angle.
constexpr double kParallel = 1e-9;

struct Candidate {
  double distance;
  int triangle;

  auto operator<=>(const Candidate&) const = default;
};

// False when the triangle lies behind the eye's plane or is seen edge-on.
bool moveIntoView(Triangle& triangle, const Camera& camera) {
  for (XYZ& corner : triangle.corners) {
    const XYZ offset = corner - camera.eye;
    corner = {offset.Dot(camera.right), offset.Dot(camera.up), offset.Dot(camera.ahead)};
  }
  if (std::ranges::none_of(triangle.corners, Camera::isAhead)) return false;
  const double distance = areaNormal(triangle.corners).Normalized().Dot(triangle.corners[0]);
  if (distance > 0) triangle = twinOf(triangle);
  return std::abs(distance) > kEdgeOnDistance;
}

// Counted first, so that a large scene's list is made once at its size and never grows.
std::vector<Triangle> inView(std::span<const Triangle> triangles, const Camera& camera) {
  const auto isInView = [&](Triangle triangle) { return moveIntoView(triangle, camera); };
  std::vector<Triangle> kept;
  kept.reserve(static_cast<size_t>(std::ranges::count_if(triangles, isInView)));
  for (Triangle triangle : triangles) {
    if (moveIntoView(triangle, camera)) kept.push_back(triangle);
  }
  return kept;
}

double distanceTo(const Triangle& triangle) { return nearestPoint(triangle.corners, {}).Length(); }

std::vector<Candidate> nearToFar(const std::vector<Triangle>& triangles) {
  std::vector<Candidate> candidates;
  candidates.reserve(triangles.size());
  for (int i = 0; i < std::ssize(triangles); ++i) {
    candidates.push_back({distanceTo(triangles[i]), i});
  }
  std::ranges::sort(candidates);
  return candidates;
}

int positionOf(const Candidate& candidate) { return candidate.triangle; }
int positionOf(int triangle) { return triangle; }

// The positions of the candidates that pass a test, which is also told where each stands.
// Meanwhile the progress runs between two percentages.
template <typename Candidates>
std::vector<int> sift(const Candidates& candidates, double from, double to, auto passes) {
  auto* progress = SnapshotLib::Utils::ProgressbarUtils::getInstance();
  std::vector<int> passed;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (i % 256 == 0) progress->setProgress(from + (to - from) * i / candidates.size());
    if (passes(candidates[i], i)) passed.push_back(positionOf(candidates[i]));
  }
  return passed;
}

void noteOverlaps(Sight& sight, int triangle, std::span<const DepthMap::Patch> patches,
                  bool withOpaque) {
  std::vector<Overlap> overlaps;
  for (const auto& [owner, isOnTop, size, depth] : patches) {
    if (owner == DepthMap::kSky || owner == triangle) continue;
    if (sight.triangles[owner].isOpaque != withOpaque) continue;
    overlaps.push_back(isOnTop ? Overlap{triangle, owner, size} : Overlap{owner, triangle, size});
  }
  addUp(overlaps);
  sight.overlaps.insert(sight.overlaps.end(), overlaps.begin(), overlaps.end());
}

// With the patches in a map of all opaque triangles. False when the triangle is hidden.
bool noteWhetherSeen(Sight& sight, int triangle, std::span<const DepthMap::Patch> patches) {
  for (const DepthMap::Patch& patch : patches) {
    sight.seenFrom[triangle] = std::min(sight.seenFrom[triangle], patch.depth);
  }
  if (sight.shows(triangle)) noteOverlaps(sight, triangle, patches, /*withOpaque=*/true);
  return sight.shows(triangle);
}

}  // namespace

std::optional<Camera> Camera::facing(const XYZ& direction, const XYZ& viewUp) {
  const XYZ ahead = direction.Normalized();
  const XYZ across = ahead.Cross(viewUp.Normalized());
  if (!(across.Length() > kParallel)) return std::nullopt;
  const XYZ right = across.Normalized();
  return Camera{{}, right, right.Cross(ahead), ahead};
}

void addUp(std::vector<Overlap>& overlaps) {
  const auto pairOf = [](const Overlap& overlap) { return std::pair(overlap.front, overlap.back); };
  std::ranges::sort(overlaps, {}, pairOf);
  size_t kept = 0;
  for (const Overlap& overlap : overlaps) {
    if (kept > 0 && pairOf(overlaps[kept - 1]) == pairOf(overlap)) {
      overlaps[kept - 1].size += overlap.size;
    } else {
      overlaps[kept++] = overlap;
    }
  }
  overlaps.resize(kept);
}

Sight look(std::span<const Triangle> sceneTriangles, const Camera& camera) {
  Sight sight;
  sight.triangles = inView(sceneTriangles, camera);
  sight.seenFrom.assign(sight.triangles.size(), INFINITY);
  const auto isPane = [&](int triangle) { return !sight.triangles[triangle].isOpaque; };

  DepthMap map(sight.triangles);
  const auto mayShow = sift(nearToFar(sight.triangles), 0, 50, [&](const Candidate& c, size_t) {
    return isPane(c.triangle) || map.insert(c.triangle, c.distance);
  });
  const auto panes = sift(mayShow, 50, 80, [&](int triangle, size_t k) {
    return noteWhetherSeen(sight, triangle, map.patchesOf(mayShow, k)) && isPane(triangle);
  });
  // Panes go in only now, since they hide nothing.
  sift(panes, 80, 100,
       [&](int pane, size_t) { return map.insert(pane, distanceTo(sight.triangles[pane])); });
  for (size_t k = 0; k < panes.size(); ++k) {
    noteOverlaps(sight, panes[k], map.patchesOf(panes, k), /*withOpaque=*/false);
  }
  return sight;
}

}  // namespace Vantel::Revit::Wendrel
