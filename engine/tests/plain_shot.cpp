/*
 * Builds a reference shot of a scene by brute force. The eye is first moved off the regions it
 * lies on; each region is then clipped, projected and numbered in one shared point list, and an
 * object's regions with the same face number form a face. Each pair of faces is compared, giving
 * edges that run from the farther face to the nearer, and sorting these puts farther faces first.
 * Edges name faces by their index in one vector, so that vector must stay unchanged once edges
 * exist.
 */
#include "engine/tests/plain_shot.h"

#include <vtkCell.h>
#include <vtkCellData.h>
#include <vtkPlane.h>
#include <vtkPolyDataNormals.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/geometry/linear_geometry_utils.h"
#include "engine/geometry/vtk_utils.h"

namespace SnapshotLib::test {
namespace {

using G = Utils::LinearGeometryUtils;
using Point = Coordinates;
using Polygon = std::vector<Point>;

constexpr double kTiny = 1e-7;

template <typename T>
bool has(const std::vector<T>& list, const T& value) {
  return std::ranges::find(list, value) != list.end();
}

// Wraps from the last element to the first. The ring must not be empty, since its size is the
// divisor.
template <typename T>
const T& after(const std::vector<T>& ring, size_t i) {
  return ring[(i + 1) % ring.size()];
}

// Compares coordinate by coordinate, not by distance, and a difference equal to the tolerance
// fails. The negated test makes NaN fail too.
bool within(const Point& a, const Point& b, double tolerance) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (!(std::abs(a[i] - b[i]) < tolerance)) return false;
  }
  return true;
}

Point moved(const Point& p, double by, const Point& along) {
  return {p[0] + by * along[0], p[1] + by * along[1], p[2] + by * along[2]};
}

Polygon scenePolygon(const Scene::Scene3D& scene, const Geometry::Region& region) {
  Polygon polygon;
  // Regions store point numbers that count from 1.
  for (int n : *region.getPoints())
    polygon.push_back(scene.getPoints()->getPoint(n - 1)->toVector());
  return polygon;
}

// Clipping

struct Cell {
  Polygon points;
  Point normal;
};

std::vector<Cell> clip(const Polygon& polygon, const Point& eye, const Point& forward) {
  using Utils::VtkUtils;
  vtkNew<vtkPolyDataNormals> filter;
  filter->SetInputData(VtkUtils::clip(VtkUtils::createPolydataFromPolygon(polygon), eye, forward));
  filter->ComputeCellNormalsOn();
  // With consistency on, the filter could reverse the corner order of cells and so flip their
  // normals, on which the visibility test in projectObject depends.
  filter->ConsistencyOff();
  filter->NonManifoldTraversalOff();
  filter->Update();
  vtkPolyData* data = filter->GetOutput();
  std::vector<Cell> cells(data->GetNumberOfCells());
  for (size_t c = 0; c < cells.size(); ++c) {
    vtkPoints* points = data->GetCell(c)->GetPoints();
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
      // VTK may return a pointer into a buffer that a later lookup overwrites, so the coordinates
      // are copied at once.
      cells[c].points.emplace_back(points->GetPoint(i), points->GetPoint(i) + 3);
    }
    const double* normal = data->GetCellData()->GetNormals()->GetTuple(c);
    cells[c].normal.assign(normal, normal + 3);
  }
  return cells;
}

// The eye

using Regions = std::set<const Geometry::Region*>;

// The order of the members is the order of preference in settleEye: steps outside a joint come
// before those in one, then the shortest distance wins, and the remaining members only break ties.
struct Step {
  bool inJoint;
  double distance;
  Point foot, normal;
  const Geometry::Region* region;

  auto operator<=>(const Step&) const = default;
};

// Gives a step when the eye is less than 0.01 from the cell's plane, looks along that plane to
// within 1 degree, and has its foot on the cell. The foot is inside when the edges seen from it
// span 360 degrees in total: 4 x 90 from the centre of a square. At a corner of the square the sum
// is only 90, because the two edges that meet there add nothing, so corners are tested separately.
std::optional<Step> stepOff(const Cell& cell, const Geometry::Region* region, const Pose& pose) {
  const Point from = toCoordinates(pose.eye), forward = toCoordinates(pose.forward);
  Point foot(3);
  vtkPlane::ProjectPoint(from.data(), cell.points[0].data(), cell.normal.data(), foot.data());
  double winding = 0;
  bool atCorner = false;
  for (size_t i = 0; i < cell.points.size(); ++i) {
    winding += G::getAngleBetweenVectorsInDegrees(G::getVector3D(foot, cell.points[i]),
                                                  G::getVector3D(foot, after(cell.points, i)), 4);
    atCorner |= within(foot, cell.points[i], 0.001);
  }
  const double angle = G::getAngleBetweenVectorsInDegrees(cell.normal, forward, 5);
  const bool onIt = G::getDistance(from, foot) < 0.01 && std::abs(angle - 90) < 1 &&
                    (atCorner || std::abs(winding - 360) < 0.1);
  if (!onIt) return {};
  return Step{false, G::getDistance(from, foot), foot, cell.normal, region};
}

// Of twins, only the later one gives steps.
std::vector<Step> findSteps(const Scene::Scene3D& scene, const Pose& pose, Regions& eyeRegions) {
  // The corners are keyed as a set, so regions with the same corners in another order or winding
  // are still twins.
  std::map<std::tuple<const Scene::Object*, int, std::set<Point>>, std::vector<Step>> byTwins;
  for (const Scene::Object* object : *scene.getObjects()) {
    for (const Geometry::Region* region : *object->getRegions()) {
      const Polygon polygon = scenePolygon(scene, *region);
      // Spares the filters for planes that are far from the eye.
      const Point normal = G::getPolygonNormalReversed3D(polygon);
      // The limit of 1 is far wider than the 0.01 that stepOff accepts, so no region that could
      // give a step is skipped.
      if (std::abs(dot(toVec3(normal), pose.eye - toVec3(polygon[0]))) > 1) continue;
      std::vector<Step> steps;
      for (const Cell& cell : clip(polygon, toCoordinates(pose.eye), toCoordinates(pose.forward))) {
        if (const auto step = stepOff(cell, region, pose)) steps.push_back(*step);
      }
      if (steps.empty()) continue;
      // Both twins are recorded here, although only one keeps its steps.
      eyeRegions.insert(region);
      byTwins[{object, region->getFaceNumber(), {polygon.begin(), polygon.end()}}] = steps;
    }
  }
  std::vector<Step> all;
  for (const auto& [twins, steps] : byTwins) all.insert(all.end(), steps.begin(), steps.end());
  return all;
}

// Gives the regions that the eye lay on.
Regions settleEye(const Scene::Scene3D& scene, Pose& pose) {
  // A region in `left` gives no more steps, even if a later move brings the eye back onto it. Each
  // round adds one region to it, so the loop ends after at most as many rounds as there are
  // regions.
  Regions eyeRegions, left;
  while (true) {
    std::vector<Step> steps = findSteps(scene, pose, eyeRegions);
    std::erase_if(steps, [&](const Step& step) { return left.contains(step.region); });
    if (steps.empty()) return eyeRegions;
    for (Step& a : steps) {
      for (const Step& b : steps) {
        // A joint is two surfaces back to back at the same foot: stepping off one would lead into
        // the other, so such steps are taken only when no free one remains.
        a.inJoint |= within(a.foot, b.foot, 0.001) && G::getDotProduct(a.normal, b.normal) < -0.99;
      }
    }
    const Step first = *std::min_element(steps.begin(), steps.end());
    // Puts the eye 0.05 from the foot, against the normal. That is beyond the 0.01 of stepOff, and
    // on the side from which projectObject keeps the region.
    pose.eye = toVec3(moved(first.foot, -5 * 0.01, first.normal));
    left.insert(first.region);
  }
}

// Projection

struct Part {
  Polygon points;
  // Numbers, from 1, of the points where undrawn edges start.
  std::vector<int> undrawn;
};

// Turns the point into camera axes with x to the left, y up and z forward, which is why both
// results negate x. The Normal kind maps angles linearly, 90 degrees to 1; the other kind amounts
// to {-x / r, y / r}. A point 45 degrees to the right at eye level thus lands at 0.5 or at about
// 0.707. The tests for 0 keep a point at the eye, or straight above it, from dividing by zero.
Point toShot(const Point& scenePoint, const Pose& pose) {
  const Point forward = G::getNormalizedVector3D(toCoordinates(pose.forward));
  const Point up = G::getNormalizedVector3D(toCoordinates(pose.up));
  const auto [x, y, z] = toVec3(G::getPointTransformedBack3D(
      G::getVector3D(toCoordinates(pose.eye), scenePoint),
      G::getNormalizedVector3D(G::getCrossProduct(up, forward)), forward));
  const double r = std::sqrt(y * y + x * x + z * z);
  if (pose.kind == Base::ViewCameraKind::Normal) {
    const double g = std::sqrt(z * z + x * x);
    const double bearing = G::toDegrees(std::acos(g == 0 ? 1 : z / g)) * (x < 0 ? -1 : 1);
    const double elevation = G::toDegrees(std::acos(r == 0 ? 1 : g / r)) * (y < 0 ? -1 : 1);
    return {-std::min(90.0, std::max(-90.0, bearing)) / 90, elevation / 90};
  }
  const double h = std::sqrt(y * y + x * x);
  const double fromLeft = G::toDegrees(std::acos(h == 0 ? 0 : x / h));
  const double phi = G::toRadians(y >= 0 ? fromLeft : 360 - fromLeft);
  const double theta = G::toRadians(G::toDegrees(std::acos(r == 0 ? 0 : z / r)));
  return {-std::cos(phi) * std::sin(theta), std::sin(theta) * std::sin(phi)};
}

// On an edge, the distances to its two ends add up to its length. The start corner counts and the
// end corner does not, because a point here stands for the edge that starts at it.
bool isOnDockingEdge(const Point& p, const Polygon& outline, const std::vector<int>& docking) {
  return std::ranges::any_of(docking, [&](int edge) {
    const Point &a = outline[edge - 1], &b = after(outline, edge - 1);
    const double detour = G::getDistance(a, p) + G::getDistance(b, p) - G::getDistance(a, b);
    return within(p, a, kTiny) || (!within(p, b, kTiny) && std::abs(detour) < kTiny);
  });
}

// Samples each edge at `pieces` steps, since straight scene edges can be curved in the shot. One
// edge shorter than 0.0001 empties the whole part, and an empty polygon gives an empty part as
// well.
Part project(const Polygon& polygon, const Polygon& outline, const std::vector<int>& docking,
             const Pose& pose, int pieces) {
  Part part;
  for (size_t k = 0; k < polygon.size(); ++k) {
    const double size = G::getDistance(polygon[k], after(polygon, k));
    if (size < 0.0001) return {};
    const Point direction = G::getNormalizedVector3D(G::getVector3D(polygon[k], after(polygon, k)));
    for (double t = 0; t < size; t += size / pieces) {
      const Point scenePoint = moved(polygon[k], t, direction);
      const Point shotPoint = toShot(scenePoint, pose);
      // Rounding in the sum can leave a last t just short of `size`; the next corner then falls on
      // that sample and is skipped here.
      if (!part.points.empty() && G::getDistance(part.points.back(), shotPoint) < kTiny) continue;
      part.points.push_back(shotPoint);
      if (isOnDockingEdge(scenePoint, outline, docking)) part.undrawn.push_back(part.points.size());
    }
  }
  return part;
}

// The parts of each region.
std::vector<std::vector<Part>> projectObject(const Scene::Scene3D& scene,
                                             const Scene::Object& object, const Pose& pose,
                                             const Regions& eyeRegions) {
  const Point eye = toCoordinates(pose.eye), forward = toCoordinates(pose.forward);
  std::vector<std::vector<Part>> regions;
  for (const Geometry::Region* region : *object.getRegions()) {
    regions.emplace_back();
    for (auto& [points, normal] : clip(scenePolygon(scene, *region), eye, forward)) {
      const Point sight = G::getVector3D(eye, points[0]);
      // The normal of a visible cell points away from the eye. One corner is enough to decide, as
      // the sign is the same across the plane. A cell turned the other way still yields an empty
      // part, so the region keeps its entry.
      if (G::getAngleBetweenVectorsInDegrees(normal, sight, 2) >= 90) points.clear();
      // The docking edges are numbered along the unclipped outline, so that is passed too. Regions
      // the eye lay on are now only 0.05 away and bend strongly in the shot, hence the finer
      // steps.
      regions.back().push_back(project(points, scenePolygon(scene, *region),
                                       *region->getDockingEdges(), pose,
                                       eyeRegions.contains(region) ? 1800 : 6));
    }
  }
  return regions;
}

// Numbering

std::vector<int> numberPoints(const Polygon& polygon, std::vector<Point>& known) {
  // Takes the first known point within 0.001, not the nearest, so the numbers depend on the order
  // in which regions arrive.
  std::vector<int> numbers;
  for (const Point& point : polygon) {
    size_t i = 0;
    while (i < known.size() && !within(known[i], point, 0.001)) ++i;
    if (i == known.size()) known.push_back(point);
    numbers.push_back(i + 1);
  }
  return numbers;
}

// An edge is docking when another part of the same region has it too, in either direction, as when
// clipping leaves a square as two triangles that share a diagonal. `part` must be an element of
// `parts`, because it is told from the others by address.
std::vector<int> dockingEdges(const Part& part, const std::vector<Part>& parts) {
  std::vector<int> numbers;
  const auto add = [&numbers](int number) {
    if (!has(numbers, number)) numbers.push_back(number);
  };
  for (const Part& other : parts) {
    for (size_t a = 0; &other != &part && a < part.points.size(); ++a) {
      for (size_t b = 0; b < other.points.size(); ++b) {
        const Point &a0 = part.points[a], &a1 = after(part.points, a);
        const Point &b0 = other.points[b], &b1 = after(other.points, b);
        if (within(a0, b0, kTiny) && within(a1, b1, kTiny)) add(a + 1);
        if (within(a0, b1, kTiny) && within(a1, b0, kTiny)) add(a + 1);
      }
    }
  }
  std::ranges::for_each(part.undrawn, add);
  return numbers;
}

struct Piece {
  Polygon flat;
  Polygon source;
  // The box starts inside out and beyond the shot's range of -1 to 1, so the first point sets both
  // corners.
  Point low{2, 2};
  Point high{-2, -2};
};

struct Face {
  std::vector<PlainRegion> regions;
  std::vector<Piece> pieces;
};

Piece makePiece(const std::vector<int>& numbers, const std::vector<Point>& points, Polygon source) {
  Piece piece{{}, std::move(source)};
  for (const int number : numbers) {
    // The outline is built from the numbered points, not the raw projection, so corners that were
    // merged are exactly equal, as the `has` test in liesInside needs.
    piece.flat.push_back(points[number - 1]);
    for (const int axis : {0, 1}) {
      piece.low[axis] = std::min(piece.low[axis], piece.flat.back()[axis]);
      piece.high[axis] = std::max(piece.high[axis], piece.flat.back()[axis]);
    }
  }
  return piece;
}

void addFaces(const Scene::Scene3D& scene, int index, const Pose& pose, const Regions& eyeRegions,
              std::vector<Point>& points, std::vector<Face>& faces) {
  const Scene::Object& object = *scene.getObjects()->getObject(index);
  std::map<int, Face> byNumber;
  int r = 0;
  for (const std::vector<Part>& parts : projectObject(scene, object, pose, eyeRegions)) {
    // After the increment, r is the region's number counted from 1, which is what the PlainRegion
    // below stores.
    const Geometry::Region& source = *object.getRegions()->getRegion(r++);
    Face& face = byNumber[source.getFaceNumber()];
    for (const Part& part : parts) {
      const std::vector<int> numbers = numberPoints(part.points, points);
      face.regions.push_back({index + 1, object.getPenNumber(), source.getBrushNumber(),
                              source.getFaceNumber(), r, numbers, dockingEdges(part, parts)});
      if (numbers.empty()) continue;
      face.pieces.push_back(makePiece(numbers, points, scenePolygon(scene, source)));
    }
  }
  for (auto& [number, face] : byNumber) {
    // A face with no piece is dropped with all its regions. relate depends on this: with no
    // pieces, its counts would match at 0 and the face would pass for hidden.
    if (!face.pieces.empty()) faces.push_back(std::move(face));
  }
}

// Classification

double turn(const Point& a, const Point& b, const Point& c) {
  // Positive for a left turn, negative for a right turn and 0 on a straight line: (0, 0), (1, 0),
  // (1, 1) gives 1.
  return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
}

bool outlinesCross(const Polygon& a, const Polygon& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) {
      const Point &p1 = a[i], &p2 = after(a, i), &p3 = b[j], &p4 = after(b, j);
      // Each segment must have the other's ends strictly on opposite sides, so outlines that only
      // touch or share an edge do not cross.
      if (turn(p1, p2, p4) * turn(p1, p2, p3) < 0 && turn(p3, p4, p2) * turn(p3, p4, p1) < 0) {
        return true;
      }
    }
  }
  return false;
}

// A corner of the outer polygon counts as inside.
bool liesInside(const Polygon& inner, const Polygon& outer) {
  return std::ranges::all_of(inner, [&outer](const Point& p) {
    if (has(outer, p)) return true;
    bool inside = false;
    for (size_t k = 0; k < outer.size(); ++k) {
      const Point &j = outer[k], &i = after(outer, k);
      // The range of y is half open, so a corner between two edges is not counted twice, and a
      // level edge never counts, which keeps the division below from dividing by zero.
      const bool counts = (i[1] <= p[1] && p[1] < j[1]) || (j[1] <= p[1] && p[1] < i[1]);
      if (counts && p[0] >= (j[0] - i[0]) * (p[1] - i[1]) / (j[1] - i[1]) + i[0]) inside = !inside;
    }
    return inside;
  });
}

double largestCoordinate(const Polygon& polygon) {
  double largest = 0;
  for (const Point& p : polygon) {
    for (const double c : p) largest = std::max(largest, std::abs(c));
  }
  return largest;
}

// 1 for points behind the plane, 2 for points in front of it. Rounding alone can take a point of
// the plane no further from it than 64 units in the last place of the largest coordinate.
std::set<int> sides(const Polygon& points, const Polygon& plane) {
  const Point normal = G::getPolygonNormalReversed3D(plane);
  const double planeSize = largestCoordinate(plane);
  std::set<int> labels;
  for (const Point& p : points) {
    const Point foot =
        G::intersectLineAndPlane(normal, plane[0], p, {-normal[0], -normal[1], -normal[2]});
    // Positive when the normal leads from the point to the plane. For the plane z = 0 with normal
    // (0, 0, 1), the point (0, 0, -2) has depth 2 and gets label 1.
    const double depth = G::getDotProduct(normal, G::getVector3D(p, foot));
    const double slack =
        64 * std::numeric_limits<double>::epsilon() * std::max(planeSize, largestCoordinate({p}));
    if (depth > slack || depth < -slack) labels.insert(depth > 0 ? 1 : 2);
  }
  return labels;
}

// Gives 1 when b is behind a, 2 when it is in front and 0 when undecided or coplanar. If b has
// corners on both sides of a's plane, a is placed against b's plane instead and the answer is
// mirrored: a behind b, 1, becomes 3 - 1 = 2.
int locate(const Polygon& a, const Polygon& b) {
  std::set<int> labels = sides(b, a);
  if (labels.size() < 2) return labels.empty() ? 0 : *labels.begin();
  labels = sides(a, b);
  return labels.size() == 1 ? 3 - *labels.begin() : 0;
}

enum Relation : char { Unrelated, SecondBehind, SecondInFront, SecondHidden, FirstHidden };

// Each overlapping pair of pieces casts one vote. A face is hidden when each of its pieces lies
// inside some single piece of the other face and behind it; that is settled before the votes, as a
// hidden face needs no place in the order. Equal votes give SecondInFront.
Relation relate(const Face& first, const Face& second) {
  int votes[3] = {};
  std::set<const Piece*> coveredOfFirst, coveredOfSecond;
  for (const Piece& p : first.pieces) {
    for (const Piece& q : second.pieces) {
      if (p.high[0] < q.low[0] || q.high[0] < p.low[0]) continue;
      if (p.high[1] < q.low[1] || q.high[1] < p.low[1]) continue;
      const bool cross = outlinesCross(p.flat, q.flat);
      const bool pInside = !cross && liesInside(p.flat, q.flat);
      const bool qInside = !cross && liesInside(q.flat, p.flat);  // Both, for the same outline.
      if (!cross && !pInside && !qInside) continue;
      const int location = locate(p.source, q.source);
      ++votes[location];
      if (location == 1 && qInside) coveredOfSecond.insert(&q);
      if (location == 2 && pInside) coveredOfFirst.insert(&p);
    }
  }
  if (coveredOfFirst.size() == first.pieces.size()) return FirstHidden;
  if (coveredOfSecond.size() == second.pieces.size()) return SecondHidden;
  if (votes[1] + votes[2] == 0) return Unrelated;
  return votes[1] > votes[2] ? SecondBehind : SecondInFront;
}

// Ordering

using Edge = std::pair<int, int>;

std::vector<Edge> findEdges(const std::vector<Face>& faces, std::set<int>& hidden) {
  std::vector<Edge> edges;
  for (int i = 0; i < std::ssize(faces); ++i) {
    for (int j = 0; j < i; ++j) {
      const Relation relation = relate(faces[i], faces[j]);
      if (relation == SecondBehind) edges.emplace_back(j, i);
      if (relation == SecondInFront) edges.emplace_back(i, j);
      if (relation == SecondHidden) hidden.insert(j);
      if (relation == FirstHidden) hidden.insert(i);
    }
  }
  // This waits until all pairs are compared, because a later pair can hide a face that already has
  // edges.
  std::erase_if(edges,
                [&](Edge e) { return hidden.contains(e.first) || hidden.contains(e.second); });
  return edges;
}

// The directions in which the eye sees the corners of the polygon's part in front of it.
Polygon directionsTo(const Polygon& polygon, const Pose& pose) {
  const Point eye = toCoordinates(pose.eye), forward = toCoordinates(pose.forward);
  Polygon directions;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point a = G::getVector3D(eye, polygon[i]), b = G::getVector3D(eye, after(polygon, i));
    const double depthA = G::getDotProduct(a, forward), depthB = G::getDotProduct(b, forward);
    if (depthA > 0) directions.push_back(G::getNormalizedVector3D(a));
    if ((depthA > 0) == (depthB > 0)) continue;
    // Where the edge passes the plane through the eye: depths 1 and -3 put the cut 1 / 4 of the
    // way along.
    const Point cut = moved(a, depthA / (depthA - depthB), G::getVector3D(a, b));
    directions.push_back(G::getNormalizedVector3D(cut));
  }
  return directions;
}

// Tests the planes through the eye and each edge of `own` for one with `own` on its positive side
// and `other` on the opposite side. The slack grows with the normal's length, so it is the same
// small angle for short and long edges, and polygons that merely touch count as separate.
bool anEdgeSeparates(const Polygon& own, const Polygon& other) {
  for (size_t i = 0; i < own.size(); ++i) {
    const Point normal = G::getCrossProduct(own[i], after(own, i));
    const auto height = [&](const Point& p) { return G::getDotProduct(p, normal); };
    const double slack = kTiny * length(toVec3(normal));
    if (std::ranges::all_of(own, [&](const Point& p) { return height(p) > -slack; }) &&
        std::ranges::all_of(other, [&](const Point& p) { return height(p) < slack; })) {
      return true;
    }
  }
  return false;
}

bool aRayConfirms(Edge edge, const std::vector<Face>& faces, const Pose& pose) {
  for (const Piece& p : faces[std::max(edge.first, edge.second)].pieces) {
    for (const Piece& q : faces[std::min(edge.first, edge.second)].pieces) {
      // findEdges passes the face with the larger index first, so p must come from that face for 1
      // and 2 to mean the same here.
      if (locate(p.source, q.source) != (edge.first < edge.second ? 1 : 2)) continue;
      const Polygon a = directionsTo(p.source, pose), b = directionsTo(q.source, pose);
      if (!anEdgeSeparates(a, b) && !anEdgeSeparates(b, a)) return true;
    }
  }
  return false;
}

// Leaves the edges that cannot be ordered. `last` is the end of the last edge taken.
std::vector<int> takeFreeFaces(std::vector<Edge>& edges, int& last) {
  std::vector<int> order;
  // A face is free when no remaining edge ends at it, so a taken face's edges must be erased
  // before its ends are queued. For 0 -> 1, 1 -> 2 and 2 -> 1, only 0 is taken, the other two
  // edges stay and `last` is 1.
  const auto queueIfFree = [&](int face) {
    const bool isFree = std::ranges::find(edges, face, &Edge::second) == edges.end();
    if (isFree && !has(order, face)) order.push_back(face);
  };
  for (const Edge& edge : edges) queueIfFree(edge.first);
  for (size_t taken = 0; taken < order.size(); ++taken) {
    std::vector<int> ends;
    for (const auto& [start, end] : edges) {
      if (start == order[taken]) ends.push_back(end);
    }
    std::erase_if(edges, [&](Edge edge) { return edge.first == order[taken]; });
    std::ranges::for_each(ends, queueIfFree);
    if (!ends.empty()) last = ends.back();
  }
  return order;
}

// The faces as a depth-first search from each root in turn finishes them.
std::vector<int> search(const std::vector<int>& roots, const std::vector<Edge>& edges,
                        int Edge::*from, int Edge::*to) {
  std::set<int> seen;
  std::vector<int> finished;
  const std::function<void(int)> visit = [&](int face) {
    // Stops at faces already visited, so cycles end here.
    if (!seen.insert(face).second) return;
    for (const Edge& edge : edges) {
      if (edge.*from == face) visit(edge.*to);
    }
    finished.push_back(face);
  };
  std::ranges::for_each(roots, visit);
  return finished;
}

// The first two searches group the faces that lie on common cycles and put the groups in drawing
// order. The third goes backwards along the confirmed edges and finishes a face after those that
// must precede it. If only 0 -> 1 of the cycle 0 -> 1 -> 0 is confirmed, the result is 0, 1.
std::vector<int> sortLeftOver(const std::vector<Edge>& edges, const std::vector<Edge>& real) {
  std::vector<int> starts;
  for (const Edge& edge : edges) starts.push_back(edge.first);
  std::vector<int> roots = search(starts, edges, &Edge::first, &Edge::second);
  std::ranges::reverse(roots);
  return search(search(roots, edges, &Edge::second, &Edge::first), real, &Edge::second,
                &Edge::first);
}

std::string logOf(std::vector<Edge> edges, int last, int firstId) {
  const auto id = [firstId](int face) { return face < 0 ? "" : std::to_string(firstId + face); };
  std::ranges::sort(edges);
  std::string log =
      "LOGFILE:\nTopological sorting of a graph\n\nerror: graph is cyclic\n\nm = " + id(last) +
      "\n\nedges with unsorted nodes:\n";
  for (const auto& [start, end] : edges) log += id(start) + " -> " + id(end) + "\n";
  return log;
}

std::vector<int> sortFaces(std::vector<Edge> edges, const std::vector<Face>& faces,
                           const Pose& pose, int firstId, PlainShot& shot) {
  int last = -1;
  std::vector<int> order = takeFreeFaces(edges, last);
  std::vector<Edge> real = edges;
  std::erase_if(real, [&](Edge e) { return !aRayConfirms(e, faces, pose); });
  for (const int face : sortLeftOver(edges, real)) order.push_back(face);
  shot.hasCycleInPicture = !edges.empty();

  // Sorting again with only the confirmed edges shows whether a cycle remains. This consumes
  // `real`, so it must follow sortLeftOver. A cycle only in the picture sets the flag but leaves
  // the log empty.
  int unused = -1;
  takeFreeFaces(real, unused);
  if (!real.empty()) shot.cycleLog = logOf(edges, last, firstId);
  return order;
}

}  // namespace

PlainShot makePlainShot(const Scene::Scene3D& scene, const Pose& startPose, int firstId) {
  PlainShot shot;
  Pose pose = startPose;
  // Must come before any projection, since it moves pose.eye.
  const Regions eyeRegions = settleEye(scene, pose);
  std::vector<Face> faces;
  for (int i = 0; i < scene.getObjects()->size(); ++i) {
    addFaces(scene, i, pose, eyeRegions, shot.points, faces);
  }
  shot.eye = pose.eye;

  std::set<int> hidden;
  std::vector<int> order = sortFaces(findEdges(faces, hidden), faces, pose, firstId, shot);
  for (int face = 0; face < std::ssize(faces); ++face) {
    // Faces without edges are not in the order yet; they overlap nothing that decides their place,
    // so they go last.
    if (!has(order, face) && !hidden.contains(face)) order.push_back(face);
  }
  shot.hiddenFaces = hidden.size();

  shot.faces.resize(scene.getObjects()->size());
  for (const int face : order) {
    // An object with no face left keeps its empty list, so the outer index stays the object's.
    auto& numbers = shot.faces[faces[face].regions[0].object - 1].emplace_back();
    for (const PlainRegion& region : faces[face].regions) {
      shot.regions.push_back(region);
      numbers.push_back(shot.regions.size());
    }
  }
  return shot;
}

}  // namespace SnapshotLib::test
