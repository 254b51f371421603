// ShotCreator: moving the eye off the polygons that it lies on.

#include <algorithm>
#include <tuple>

#include "engine/depth_sort/polygon_relations.h"
#include "engine/geometry/model_points.h"
#include "engine/projection/region_clipper.h"
#include "engine/projection/shot_creator.h"

namespace SnapshotLib::Algorithm {

// A polygon that the eye lies on and looks along.
struct EyeContact {
  Scene::Object* object;
  int regionIndex;
  Vec3 foot{};
  Vec3 normal{};  // Points away from the side on which the polygon is seen.

  const Geometry::Region* region() const { return object->getRegions()->getRegion(regionIndex); }
};

namespace {

// The angle sum lets a foot lie outside a polygon by less than this share of the polygon's size.
constexpr double kAngleSumSlack = 0.001;
constexpr double kOppositeCosine = -0.99;

// False only when the point is out of reach of the polygon.
bool mayReach(const Vec3& point, double reach, const Polygon3& polygon) {
  Vec3 low = polygon.front();
  Vec3 high = low;
  for (const auto& [x, y, z] : polygon) {
    low = {std::min(low.x, x), std::min(low.y, y), std::min(low.z, z)};
    high = {std::max(high.x, x), std::max(high.y, y), std::max(high.z, z)};
  }
  const Vec3 nearest = {std::clamp(point.x, low.x, high.x), std::clamp(point.y, low.y, high.y),
                        std::clamp(point.z, low.z, high.z)};
  return isNear(point, nearest, reach + kAngleSumSlack * length(high - low));
}

// Candidates, with neither a foot nor a normal yet.
std::vector<EyeContact> findNear(const Vec3& eye, double reach, const Scene::Objects& objects,
                                 const Geometry::Points3d* points) {
  std::vector<EyeContact> candidates;
  for (Scene::Object* object : objects) {
    for (int r = 0; object->getRegions() && r < object->getRegions()->size(); ++r) {
      const Geometry::Region& region = *object->getRegions()->getRegion(r);
      if (hasThreePoints(region) && mayReach(eye, reach, outlineOf(region, points))) {
        candidates.push_back({object, r});
      }
    }
  }
  return candidates;
}

// A face has each triangle twice, and the later twin shows from outside. That one speaks for both,
// since rounding leaves an eye on a face on either side of it.
void dropInnerTwins(std::vector<EyeContact>& contacts, const Geometry::Points3d* points) {
  const std::vector<EyeContact> all = contacts;
  std::erase_if(contacts, [&](const EyeContact& contact) {
    return std::ranges::any_of(all, [&](const EyeContact& twin) {
      return twin.object == contact.object && twin.regionIndex > contact.regionIndex &&
             twin.region()->getFaceNumber() == contact.region()->getFaceNumber() &&
             isPolygonsEquals(outlineOf(*twin.region(), points),
                              outlineOf(*contact.region(), points));
    });
  });
}

// Where two solids abut, the way out of the one leads into the other.
bool isInJoint(const EyeContact& contact, const std::vector<EyeContact>& all) {
  return std::ranges::any_of(all, [&contact](const EyeContact& other) {
    return dot(contact.normal, other.normal) < kOppositeCosine &&
           isNear(contact.foot, other.foot, Geometry::Point3d::Precision);
  });
}

// The nearest, with those in a joint last. Ties go by place, so that no order in the scene matters.
EyeContact decidingContact(const std::vector<EyeContact>& contacts, const Vec3& eye) {
  return std::ranges::min(contacts, {}, [&](const EyeContact& c) {
    return std::tuple(isInJoint(c, contacts), length(c.foot - eye), c.foot.x, c.foot.y, c.foot.z,
                      c.normal.x, c.normal.y, c.normal.z);
  });
}

}  // namespace

// In an inner corner the step off one polygon leaves the eye on another, so it steps on; but only
// once off each region, or two close walls would pass it to and fro.
void ShotCreator::settleEye() {
  eyeRegions_.clear();
  for (Scene::Object* object : *objects_) object->setCameraInRegionIndex(-1);
  if (!(d1_ > 0)) return;

  std::set<const Geometry::Region*> left;
  while (true) {
    std::vector<EyeContact> contacts = findEyeContacts();
    for (const EyeContact& contact : contacts) {
      contact.object->setCameraInRegionIndex(contact.regionIndex);
      eyeRegions_.insert(contact.region());
    }
    dropInnerTwins(contacts, points_);
    std::erase_if(contacts, [&](const EyeContact& c) { return left.contains(c.region()); });
    if (contacts.empty()) return;
    const EyeContact contact = decidingContact(contacts, toVec(eye()));
    const auto [x, y, z] = contact.foot - 5 * d1_ * contact.normal;
    eye() = {x, y, z};
    left.insert(contact.region());
  }
}

std::vector<EyeContact> ShotCreator::findEyeContacts() const {
  const Vec3 from = toVec(eye());
  const double reach = d1_ + Geometry::Point3d::Precision;
  const std::vector<EyeContact> candidates = findNear(from, reach, *objects_, points_);
  std::vector<const Geometry::Region*> regions;
  for (const EyeContact& candidate : candidates) regions.push_back(candidate.region());
  RegionClipper clipper(std::move(regions), points_, from, forward());
  std::vector<EyeContact> contacts;
  for (const EyeContact& candidate : candidates) {
    for (const ClippedPolygon& part : clipper.clipNext()) {
      if (const std::optional<Vec3> foot = footOfEyeOn(part)) {
        contacts.push_back({candidate.object, candidate.regionIndex, *foot, part.normal});
      }
    }
  }
  return contacts;
}

// Nothing unless the eye lies on the polygon and looks along it.
std::optional<Vec3> ShotCreator::footOfEyeOn(const ClippedPolygon& polygon) const {
  const Vec3 from = toVec(eye());
  const Vec3& normal = polygon.normal;
  const Vec3 foot = from - dot(from - polygon.points.front(), normal) * normal;
  const bool looksAlongIt = length(foot - from) < d1_ &&
                            std::abs(angleInDegrees(normal, forward(), 5) - 90) < d2_ &&
                            isPointInArea3dConvex(foot, polygon.points);
  return looksAlongIt ? std::optional(foot) : std::nullopt;
}

bool ShotCreator::isPointInArea3dConvex(const Vec3& point, const Polygon3& polygon) {
  double sum = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    // At a corner the angles say nothing.
    if (isNear(point, polygon[i], Geometry::Point3d::Precision)) return true;
    sum += angleInDegrees(polygon[i] - point, polygon[(i + 1) % polygon.size()] - point, 4);
  }
  return std::abs(sum - 360) < 0.1;
}

}  // namespace SnapshotLib::Algorithm
