/*
 * Decides whether two faces that overlap in the picture really cover one another along some ray
 * from the eye. Each polygon becomes a cone of rays, cut at the plane through the eye so that
 * parts behind the camera drop out. Pairs whose cones are apart are skipped, and the rest are
 * ordered by their planes. Cones are kept after a face's first use, so the faces and the view must
 * not change in between.
 */
#include "engine/depth_sort/sight_lines.h"

#include <algorithm>

#include "engine/geometry/model_points.h"

namespace SnapshotLib::Algorithm {
namespace {

// In radians: a corner this near to a plane through the eye only touches it.
constexpr double kTouching = 1e-7;

// A zero side would lie level with every corner, and excludes would then find every other cone
// apart. Repeated corners, whose cross product is zero, are dropped here for that reason.
void addDirection(std::vector<Vec3>& directions, const Vec3& v) {
  if (length(v) > 0) directions.push_back(normalized(v));
}

}  // namespace

SightCone::SightCone(const Polygon3& polygon, const Vec3& eye, const Vec3& forward) {
  corners_.reserve(polygon.size() + 1);
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec3 from = polygon[i] - eye;
    const Vec3 to = polygon[(i + 1) % polygon.size()] - eye;
    const bool startsAhead = dot(from, forward) > 0;
    if (startsAhead) addDirection(corners_, from);
    if (startsAhead != (dot(to, forward) > 0)) {
      addDirection(corners_, meetPlane(forward, {}, from, to - from));
    }
  }
  // Seen from the eye, a polygon of the shot runs clockwise. An edge in a notch bounds nothing.
  sides_.reserve(corners_.size());
  for (size_t i = 0; i < corners_.size(); ++i) {
    addDirection(sides_, cross(corners_[i], corners_[(i + 1) % corners_.size()]));
  }
  std::erase_if(sides_, [this](const Vec3& side) { return !liesBelow(-side); });
}

// A polygon wholly behind the camera leaves a cone without corners, which any side of another cone
// excludes.
bool SightCone::excludes(const SightCone& other) const {
  return std::ranges::any_of(sides_, [&other](const Vec3& side) { return other.liesBelow(side); });
}

bool SightCone::liesBelow(const Vec3& normal) const {
  return std::ranges::all_of(corners_,
                             [&](const Vec3& corner) { return dot(corner, normal) < kTouching; });
}

SightLines::SightLines(const std::vector<ObjectData>& faces, const Base::View* view)
    : faces_(faces), orientation_(view ? view->getOrientation() : nullptr), cones_(faces.size()) {}

// Judged polygon by polygon: two faces may share rays, and yet owe their order to polygons that
// don't.
bool SightLines::confirm(int behind, int inFront) {
  if (!orientation_) return true;
  // Which plane is tried first can change the answer, so the pair gets one fixed order: confirm(3,
  // 5) and confirm(5, 3) run the same tests, the first looking for Behind and the second for
  // InFront.
  const auto [earlier, later] = std::minmax(behind, inFront);
  const Location ofEarlier = earlier == behind ? Location::Behind : Location::InFront;
  const std::vector<SightCone>& laterCones = conesOf(later);
  // This call may fill another entry while laterCones is held. The reference stays valid because
  // cones_ gets its full size in the constructor.
  const std::vector<SightCone>& earlierCones = conesOf(earlier);
  for (size_t i = 0; i < laterCones.size(); ++i) {
    for (size_t j = 0; j < earlierCones.size(); ++j) {
      if (laterCones[i].isApartFrom(earlierCones[j])) continue;
      const Location location = checkPolygonsLocation(faces_[later].getSourcePolygons()[i],
                                                      faces_[earlier].getSourcePolygons()[j]);
      if (location == ofEarlier) return true;
    }
  }
  return false;
}

const std::vector<SightCone>& SightLines::conesOf(int face) {
  std::vector<SightCone>& cones = cones_[face];
  if (!cones.empty()) return cones;
  for (const SourcePolygon& polygon : faces_[face].getSourcePolygons()) {
    cones.emplace_back(polygon.points(), toVec(*orientation_->getEyePosition()),
                       toVec(*orientation_->getForwardDirection()));
  }
  return cones;
}

}  // namespace SnapshotLib::Algorithm
