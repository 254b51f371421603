#include "revit/addin/sight/eye.h"

#include <algorithm>
#include <bit>
#include <numbers>
#include <optional>
#include <tuple>

namespace Vantel::Revit::Wendrel {
namespace {

using Host::XYZ;

// Lengths are in feet.
constexpr double kReach = 0.01;      // A point this near to a face lies on it.
constexpr double kSameGap = 1e-5;    // Above the 0.001 mm by which a point is lifted by default.
constexpr double kSurroundings = 1;  // What is farther looks the same from all places tried.
// The first step clears what rounding to millimetres leaves standing. The others lead out of a
// corner, or through layers that lie on the face.
constexpr double kSteps[] = {0.005, 0.01, 0.02};
constexpr double kLeastClearance = 0.001;
constexpr double kAmpleClearance = 0.0045;
// Of the faces at one point; a cone's tip has more, and any few of them lead away from it.
constexpr size_t kMostNormals = 8;
constexpr double kSameDirection = 1e-3;

// A face within reach of a point.
struct Contact {
  double gap;
  XYZ normal;
  XYZ foot;  // On its triangles.
};

struct Surroundings {
  std::vector<Contact> contacts;  // The nearest first.
  std::vector<Corners> triangles;
};

// A place that the eye might take.
struct Place {
  XYZ eye;
  XYZ heading;
  double step;
  double clearance = kAmpleClearance;
  // The winding number of the surroundings: it falls by 1 on the way out through a face.
  double enclosure = 0;
};

bool isAround(const Corners& corners, const XYZ& point) {
  return std::ranges::all_of(std::array{&XYZ::X, &XYZ::Y, &XYZ::Z}, [&](auto axis) {
    const auto [low, high] = std::minmax({corners[0].*axis, corners[1].*axis, corners[2].*axis});
    return low - kSurroundings < point.*axis && point.*axis < high + kSurroundings;
  });
}

// A pick on a warped face misses the triangles: it lies in a plane through one of the corners.
double gapToCornerPlanes(std::span<const Triangle> face, const XYZ& normal, const XYZ& point) {
  double above = INFINITY, beside = INFINITY;
  for (const Triangle& triangle : face) {
    Corners flat = triangle.corners;
    for (XYZ& corner : flat) {
      const double height = (point - corner).Dot(normal);
      above = std::min(above, std::abs(height));
      corner = corner + normal * height;
    }
    beside = std::min(beside, nearestPoint(flat, point).DistanceTo(point));
  }
  return std::hypot(above, beside);
}

Contact contactWith(std::span<const Triangle> face, const XYZ& point) {
  XYZ area, foot = face.front().corners.front();
  for (const Triangle& triangle : face) {
    area = area + areaNormal(triangle.corners);
    const XYZ nearest = nearestPoint(triangle.corners, point);
    if (nearest.DistanceTo(point) < foot.DistanceTo(point)) foot = nearest;
  }
  const XYZ normal = area.Normalized();
  return {std::min(foot.DistanceTo(point), gapToCornerPlanes(face, normal, point)), normal, foot};
}

Surroundings surroundingsOf(const XYZ& point, std::span<const Triangle> triangles) {
  Surroundings around;
  int lastFace = -1;
  for (const Triangle& triangle : triangles) {
    if (!isAround(triangle.corners, point)) continue;
    around.triangles.push_back(triangle.corners);
    if (triangle.face == std::exchange(lastFace, triangle.face)) continue;
    const Contact contact =
        contactWith(std::ranges::equal_range(triangles, triangle.face, {}, &Triangle::face), point);
    if (contact.gap < kReach && contact.normal != XYZ()) around.contacts.push_back(contact);
  }
  std::ranges::sort(around.contacts, {}, [](const Contact& contact) {
    return std::tuple(contact.gap, contact.normal.X, contact.normal.Y, contact.normal.Z);
  });
  return around;
}

std::vector<XYZ> distinctNormals(const std::vector<Contact>& contacts) {
  std::vector<XYZ> normals;
  for (const Contact& contact : contacts) {
    const bool isNew = std::ranges::none_of(
        normals, [&](const XYZ& n) { return n.IsAlmostEqualTo(contact.normal, kSameDirection); });
    if (isNew && normals.size() < kMostNormals) normals.push_back(contact.normal);
  }
  return normals;
}

// Away from one face, from an edge between two, or from a corner between three.
std::vector<XYZ> headingsFrom(const std::vector<XYZ>& normals) {
  std::vector<XYZ> headings;
  for (unsigned subset = 1; subset < 1u << normals.size(); ++subset) {
    if (std::popcount(subset) > 3) continue;
    XYZ sum;
    for (size_t k = 0; k < normals.size(); ++k) {
      if (subset >> k & 1) sum = sum + normals[k];
    }
    if (sum.Length() > kSameDirection) headings.push_back(sum.Normalized());
  }
  return headings;
}

Place placeAt(const XYZ& heading, double step, const Surroundings& around) {
  Place place{around.contacts.front().foot + heading * step, heading, step};
  for (const auto& [a, b, c] : around.triangles) {
    const Corners corners{a - place.eye, b - place.eye, c - place.eye};
    place.clearance = std::min(place.clearance, nearestPoint(corners, {}).Length());
    place.enclosure += solidAngle(corners) / (4 * std::numbers::pi);
  }
  return place;
}

// Those inside a solid or behind a sheet are left out, as long as there are others.
std::vector<Place> openPlaces(const Surroundings& around) {
  std::vector<Place> places;
  double leastEnclosure = INFINITY;
  for (const XYZ& heading : headingsFrom(distinctNormals(around.contacts))) {
    for (const double step : kSteps) {
      const Place place = placeAt(heading, step, around);
      if (place.clearance < kLeastClearance) continue;
      places.push_back(place);
      leastEnclosure = std::min(leastEnclosure, place.enclosure);
    }
  }
  std::erase_if(places, [&](const Place& place) { return place.enclosure > leastEnclosure + 0.5; });
  return places;
}

// The greater the better. The nearest face decides the side. Leaving all faces at an edge makes the
// view the same wherever rounding has put the point.
auto meritOf(const Place& place, const std::vector<Contact>& contacts) {
  const auto isLeft = [&](const Contact& c) {
    return place.heading.Dot(c.normal) > kSameDirection;
  };
  const bool leavesNearest = std::ranges::any_of(contacts, [&](const Contact& contact) {
    return contact.gap < contacts.front().gap + kSameGap && isLeft(contact);
  });
  return std::tuple(leavesNearest, place.clearance, std::ranges::count_if(contacts, isLeft),
                    -place.step, place.heading.Z);
}

// Nothing for a point that lies on no face.
std::optional<Place> stepOffFace(const XYZ& point, std::span<const Triangle> triangles) {
  const Surroundings around = surroundingsOf(point, triangles);
  if (around.contacts.empty()) return std::nullopt;
  const std::vector<Place> places = openPlaces(around);
  if (places.empty()) return placeAt(around.contacts.front().normal, kSteps[0], around);
  return std::ranges::max(places, {}, [&](const Place& p) { return meritOf(p, around.contacts); });
}

}  // namespace

XYZ settleEye(std::span<const Triangle> triangles, const XYZ& position, const XYZ& lift) {
  if (const auto place = stepOffFace(position, triangles)) return place->eye;
  const auto picked = stepOffFace(position - lift, triangles);
  return picked && (position - picked->eye).Dot(picked->heading) < 0 ? picked->eye : position;
}

}  // namespace Vantel::Revit::Wendrel
