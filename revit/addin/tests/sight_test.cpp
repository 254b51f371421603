// From a pick to the regions of a shot, against a ray cast.

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <numbers>
#include <numeric>
#include <random>
#include <set>

#include "engine/tests/in_empty_folder.h"
#include "platform/host/ui/display.h"
#include "revit/addin/shot/point_shot.h"
#include "revit/addin/sight/depth_map.h"
#include "revit/addin/sight/sight.h"
#include "revit/addin/tests/chart_direction.h"
#include "revit/addin/tests/models.h"

namespace Vantel::Revit::Wendrel {
namespace {

using Host::XYZ;
using models::box;
using models::Element;
using models::Model;
using models::moved;
using SnapshotLib::Base::ViewDisplayStyle;
using testing::ElementsAre;

// Lengths are in feet, and a foot has 304.8 mm.
constexpr double kMillimetre = 1 / 304.8;
constexpr double kPi = std::numbers::pi;
// Lower than any position in a model, which castRay() and paintElements() both rely on.
constexpr int kSky = -1;
constexpr int kSide = 64;  // Of the grid on which a shot is compared.
constexpr int kZoom = 15;  // Pixels to a step of that grid, since QPainter rounds its corners.

XYZ toXYZ(const city::Point& p) { return {p[0], p[1], p[2]}; }

Element sheet(const city::Loop& loop) { return {{{loop}}}; }

// Turns round the order of elements and of their faces, but not the loops, so the shape is the
// same and each face still looks the same way.
Model reversed(Model model) {
  std::ranges::reverse(model);
  for (Element& element : model) std::ranges::reverse(element.faces);
  return model;
}

// Infinite for a miss. The loop is convex.
double distanceAlong(const XYZ& from, const XYZ& direction, const city::Loop& loop) {
  // The convex loop is split into a fan of triangles that share its first corner; a loop of n
  // corners gives n - 2 of them.
  for (size_t k = 2; k < loop.size(); ++k) {
    // The corners are taken relative to the ray's start, so the ray begins at the origin below.
    const XYZ a = toXYZ(loop[0]) - from, b = toXYZ(loop[k - 1]) - from, c = toXYZ(loop[k]) - from;
    // Writes the direction as a sum of c, a and b, in this order, by Cramer's rule. The ray passes
    // through the triangle when no share is negative.
    const XYZ shares =
        XYZ{direction.Dot(a.Cross(b)), direction.Dot(b.Cross(c)), direction.Dot(c.Cross(a))} /
        a.Dot(b.Cross(c));
    // At the hit the shares, scaled by the distance, add up to 1, so the distance is 1 over their
    // sum. For a triangle 2 ahead of a unit direction the shares add up to 0.5, which gives 2. The
    // distance is counted in lengths of the direction.
    if (shares.X >= 0 && shares.Y >= 0 && shares.Z >= 0) return 1 / shares.Dot({1, 1, 1});
  }
  return INFINITY;
}

// The position of the first opaque element.
int castRay(const Model& model, const XYZ& from, const XYZ& direction) {
  // Pairs are compared by distance and then by position. A miss is (infinity, i), which is greater
  // than (infinity, -1), so the sky stays when nothing is hit; at equal distances the earlier
  // element wins.
  std::pair<double, int> nearest(INFINITY, kSky);
  for (int i = 0; i < std::ssize(model); ++i) {
    if (model[i].transparency > 0) continue;
    for (const models::Face& face : model[i].faces) {
      nearest = std::min(nearest, {distanceAlong(from, direction, face.front()), i});
    }
  }
  return nearest.second;
}

class Shooting {
 public:
  explicit Shooting(Model model)
      : model_(std::move(model)),
        document_(Host::Document::parse(documentText(model_))),
        scene_(models::sceneOf(*document_)) {}

  XYZ pick(const XYZ& near) const {
    return Host::pickNearestFace(*document_->ActiveView(), near)->GlobalPoint;
  }

  // Replaces the last shot, so the reference returned is good only until the next call. The offset
  // both lifts the point and is passed on, so that the shot can tell it from the picked height.
  const SnapshotLib::Shot::Shot2d& shoot(const XYZ& picked, double offset = 0,
                                         ViewDisplayStyle style = ViewDisplayStyle::Default) {
    ShotCreator settings;
    settings.setShotStyle(static_cast<int>(style));
    settings.setReflectY(true);
    OmbrixAPI::ShotpointCreationOptions point;
    point.SetPosition(picked + XYZ{0, 0, offset});
    shot_ = std::make_unique<PointShot>(*scene_, point, offset, settings);
    return *shot_->get();
  }

  // The share of the disc on which the last shot and a ray cast are `alike`.
  double agreement(const XYZ& from, bool (*alike)(int, int)) const {
    const QImage picture = paintElements();
    int places = 0, agreed = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
      // The middle of a cell, scaled to the square from -1 to 1: cell 0 lies at 0.5 / 64 * 2 - 1,
      // about -0.984.
      const XYZ place{(i % kSide + 0.5) / kSide * 2 - 1, (i / kSide + 0.5) / kSide * 2 - 1, 0};
      // The corners of the square lie outside the disc and show no direction.
      if (place.Length() > 1) continue;
      const XYZ direction = directionOfChartPoint({place.X, place.Y});
      // The middle pixel of the cell's 15, so cell 0 is read at pixel 7, away from rounded edges.
      const QPoint pixel = QPoint(i % kSide, i / kSide) * kZoom + QPoint(kZoom / 2, kZoom / 2);
      // Undoes the colours of paintElements(): the mask drops the alpha, unpainted black becomes
      // -1, which is kSky, and colour 1 becomes element 0.
      const int painted = static_cast<int>(picture.pixel(pixel) & 0xFFFFFF) - 1;
      ++places;
      agreed += alike(painted, castRay(model_, from, direction));
    }
    return 1.0 * agreed / places;
  }

  std::set<int> drawnElements() const {
    std::set<int> elements;
    for (const auto* region : *shot_->get()->getRegions()) {
      // Object numbers count from 1, positions in the model from 0. Transparent elements are in
      // the set as well.
      elements.insert(region->getObjectNumber() - 1);
    }
    return elements;
  }

 private:
  // Each opaque element in its number for a colour.
  QImage paintElements() const {
    QImage picture(kSide * kZoom, kSide * kZoom, QImage::Format_RGB32);
    picture.fill(0);
    QPainter painter(&picture);
    // An outline would widen each region by a pixel. As smoothing is off by default, every pixel
    // holds one element's exact number and no blend.
    painter.setPen(Qt::NoPen);
    // Painted in the shot's own order, later regions over earlier ones, so a wrong order shows up
    // as a wrong element in agreement().
    for (const auto* region : *shot_->get()->getRegions()) {
      // castRay() looks through transparent elements, so they must not be painted here either.
      if (model_[region->getObjectNumber() - 1].transparency > 0) continue;
      QPolygonF outline;
      for (const int number : *region->getPoints()) {
        const auto& point = *shot_->get()->getPoints()->getPoint(number - 1);
        // Moves chart coordinates from -1 to 1 onto the 960 pixels of the picture: 0 lands at 480.
        // Point numbers count from 1, hence the - 1 above.
        outline << QPointF(point.getX() + 1, point.getY() + 1) * picture.width() / 2;
      }
      painter.setBrush(QColor::fromRgb(region->getObjectNumber()));
      painter.drawPolygon(outline, Qt::WindingFill);
    }
    return picture;
  }

  // The members are made in this order, and each is made from the one before, so the order must
  // stay.
  Model model_;
  std::shared_ptr<Host::Document> document_;
  std::unique_ptr<SnapshotLib::Scene::Scene3D> scene_;
  std::unique_ptr<PointShot> shot_;
};

// For comparisons in which it matters only whether something is in the way, not which element it
// is.
bool sameSky(int a, int b) { return (a == kSky) == (b == kSky); }
bool sameElement(int a, int b) { return a == b; }

struct Pick {
  const char* name;
  Model model;
  // Need only be near the wanted face, as the pick goes to the nearest one. A place at y = 4 or y
  // = 6 chooses the side of a thin sheet at y = 5.
  XYZ place;
  // Points to the side on which the eye belongs, and need not be of length 1. At edges and corners
  // it leads away from all the faces that meet there.
  XYZ outward;
  XYZ spread = {};  // How far a pick may stray from the place, by axis.
};

std::vector<Pick> picks() {
  const Element ground = sheet({{-90, -90, 0}, {90, -90, 0}, {90, 90, 0}, {-90, 90, 0}});
  const Element house = box({{-10, 5, 0}, {10, 25, 20}});
  // Moves the upper edge by `top`, and one of its corners by `warp` more, which takes the wall out
  // of a plane. With 0.5 the wall is at y = 5.25 halfway up, which is the place picked below.
  const auto wall = [](double top, double warp = 0) {
    return sheet({{-10, 5, 0}, {10, 5, 0}, {10, 5 + top + warp, 20}, {-10, 5 + top, 20}});
  };
  // Rises by 9 from one side to the other, so the middle of a roof that starts at 10 is at 14.5.
  // The warp lifts a single corner.
  const auto roof = [](double z, double warp) {
    return city::Loop{{-9, -9, z}, {9, -9, z + warp}, {9, 9, z + 9}, {-9, 9, z + 9}};
  };
  city::Loop underside = roof(10 - 0.004, 0.003);
  // Reversed to face downwards, which makes the two loops the top and bottom of one thin slab.
  std::ranges::reverse(underside);
  // Around a place at x = 0 and z = 10, overWall lets picks go from -9 to 9 across and from 1 to
  // 19 up, which stays on a wall 20 wide and 20 high.
  const XYZ south{0, -1, 0}, onWall{0, 5, 10}, overWall{9, 0, 9}, upRoof{0, -0.5, 1};
  // The cases are chosen for faces that lie very close together or meet at the pick. The thin
  // sheet is 0.0066 ft or 2 mm thick, and the cladding stands 1.5 mm before the house.
  return {
      {"a sagging roof", {sheet(roof(10, -kMillimetre))}, {0, 0, 14.5}, upRoof, {8, 8, 0}},
      {"a bulging roof", {sheet(roof(10, 0.05))}, {0, 0, 14.5}, upRoof, {8, 8, 0}},
      {"a thin warped roof", {{{{roof(10, 0.003)}, {underside}}}}, {0, -1, 16}, upRoof, {6, 1, 0}},
      {"the centre of an open wall", {wall(0)}, onWall, south},
      {"a leaning wall", {ground, wall(0.5)}, {0, 5.25, 10}, south, overWall},
      {"an overhanging wall", {ground, wall(-6)}, {0, 2, 10}, {0, -1, -0.3}, {8, 0, 6}},
      {"a warped wall", {ground, wall(0, 0.03)}, onWall, south, overWall},
      {"a thin sheet", {ground, box({{-10, 5, 0}, {10, 5.0066, 20}})}, {0, 4, 10}, south, overWall},
      {"its back", {ground, box({{-10, 4.9934, 0}, {10, 5, 20}})}, {0, 6, 10}, -south, overWall},
      {"cladding", {house, box({{-10, 4.995, 0}, {10, 5, 20}})}, {0, 4, 10}, south, overWall},
      {"the wall under cladding", {house, box({{-10, 4.995, 0}, {10, 5, 20}})}, onWall, south},
      {"two faces in one plane", {house, wall(0.002, -0.004)}, onWall, south, overWall},
      {"a recessed pane",
       {box({{-10, 4, 0}, {-2, 6, 20}}), box({{2, 4, 0}, {10, 6, 20}}),
        box({{-2, 4, 14}, {2, 6, 20}}), box({{-2, 5, 0}, {2, 5.02, 14}})},
       {0, 4.99, 10},
       south,
       {1.5, 0, 3}},
      {"the foot of a wall", {ground, house}, {0, 5, 0}, {0, -1, 1}, {9, 0, 0}},
      {"the top of a wall", {ground, house}, {0, 5, 20}, {0, -1, 1}, {9, 0, 0}},
      {"an upright edge", {ground, house}, {10, 5, 10}, {1, -1, 0}, {0, 0, 9}},
      {"a corner on the ground", {ground, house}, {10, 5, 0}, {1, -1, 1}},
      {"a joint between houses", {house, box({{10, 5, 0}, {30, 25, 30}})}, {10, 5, 10}, south},
      {"a roof at a taller house",
       {house, box({{10, 0, 0}, {30, 30, 40}})},
       {10, 15, 20},
       {-1, 0, 1}},
      {"an inner corner",
       {ground, house, box({{10, -9, 0}, {30, 25, 30}})},
       {10, 5, 0},
       {-1, -1, 1}},
  };
}

using Sight = SnapshotLib::test::InEmptyFolder;

TEST_F(Sight, IsFromJustOutsideThePickedFace) {
  // A fixed seed gives the same rounds in every run, so a failing round can be repeated.
  std::mt19937 random(11);
  // The generator's 32-bit numbers divided by 2 to the 31st, less 1, lie from -1 up to but not
  // including 1.
  const auto draw = [&] { return random() / 2147483648.0 - 1; };
  for (const Pick& pick : picks()) {
    for (int round = 0; round < 12; ++round) {
      const double angle = round == 0 ? 0 : draw() * kPi;
      // Round 0 keeps the model as it is drawn. Rounds 3, 7 and 11 also move it millions of feet
      // away, where coordinates have fewer digits left for small distances.
      const Host::Transform turn{round % 4 == 3 ? XYZ{2e6, -7e6, 900} : XYZ(),
                                 {std::cos(angle), std::sin(angle), 0},
                                 {-std::sin(angle), std::cos(angle), 0}};
      // Rounding the corners to a coarse grid takes turned faces slightly out of their planes. The
      // three grids alternate, so each is met with both orders of the model.
      const double grain = std::array{1e-9, 1e-4, kMillimetre}[round % 3];
      const auto rounded = [&](double value) { return std::round(value / grain) * grain; };
      const Model model = moved(pick.model, [&](const XYZ& point) {
        const auto [x, y, z] = turn.OfPoint(point);
        return XYZ{rounded(x), rounded(y), rounded(z)};
      });
      Shooting shooting(round % 2 ? reversed(model) : model);
      const XYZ stray{draw() * pick.spread.X, draw() * pick.spread.Y, draw() * pick.spread.Z};
      const XYZ picked = shooting.pick(turn.OfPoint(pick.place + stray));
      // Rounds 4 and 9 lift the eye by 50 mm where the pick may move up and down; otherwise the
      // lift is a mere thousandth of a millimetre.
      const double lift = (round % 5 == 4 && pick.spread.Z > 0 ? 50 : 0.001) * kMillimetre;
      shooting.shoot(picked, lift);
      // The ray cast starts from a point known to be outside, 0.025 ft or about 8 mm along the
      // outward direction. Under an overhang the lift is left out, because going up would lead
      // into the face.
      const XYZ outside =
          picked + XYZ{0, 0, pick.outward.Z < 0 ? 0 : lift} + turn.OfVector(pick.outward) * 0.025;
      // The two eyes are not quite at the same spot, so only sky is compared and one place in a
      // hundred may differ. An eye on the wrong side of the face would see far less or far more
      // sky.
      EXPECT_GT(shooting.agreement(outside, sameSky), 0.99) << pick.name << ", round " << round;
    }
  }
}

TEST_F(Sight, NeedsACameraFrame) {
  const auto scene = models::sceneOf(*Host::Document::parse(documentText(models::cityOf(6))));
  for (const XYZ& direction : {XYZ(), XYZ{0, -3, 0}, XYZ{NAN, 0, 1}, XYZ{0, 0, INFINITY}}) {
    OmbrixAPI::ShotpointCreationOptions point;
    point.SetName("Porch");
    point.SetDirection(direction);
    // The message has to name the point, so that it can be found among many.
    EXPECT_THAT([&] { PointShot(*scene, point, 0, {}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("\"Porch\"")));
  }
}

TEST_F(Sight, LeavesOutOnlyWhatOpaqueFacesCover) {
  Shooting shooting({
      box({{-40, 20, 0}, {0, 21, 30}}),           // 0 and 1: two walls that meet,
      box({{0, 20, 0}, {20, 21, 30}}),            //
      box({{20.0001, 20, 0}, {40, 21, 30}}),      // 2: and one that leaves a hairline
      box({{-29, 40, 0}, {-9, 50, 30}}),          // 3: behind the joint
      box({{15, 60, 0}, {25, 61, 30}}),           // 4: behind the hairline
      box({{-9, -21, 0}, {9, -20, 30}}, 50),      // 5: glass
      box({{-2, -50, 5}, {2, -45, 9}}),           // 6: behind it
      box({{-9, 70, 5}, {-8, 71, 9}}, 50),        // 7: glass behind a wall
      box({{-30, 10, 9}, {-9, 10.001, 9.001}}),   // 8: a cable before a wall
      box({{-90, 0, 80}, {-89.999, 0.001, 99}}),  // 9: and one against the sky
  });
  // The eye is in line with the middle of the gap between x = 20 and 20.0001, and so sees box 4
  // straight through it.
  shooting.shoot({20.00005, 0, 1});
  // Box 3 is missing although neither wall hides it alone: seen from the eye, it covers x from
  // -4.5 to 5.5 on the walls, across their joint at 0. Box 7 is missing because glass is hidden
  // like anything else, while box 6 stays because glass hides nothing.
  EXPECT_THAT(shooting.drawnElements(), ElementsAre(0, 1, 2, 4, 5, 6, 8, 9));
}

TEST_F(Sight, KeepsHiddenLinesInStylesThatHideNothing) {
  // The triangle stands at y = 40, wholly behind the two walls at y = 20.
  Shooting shooting({box({{-40, 20, 0}, {0, 21, 30}}), box({{0, 20, 0}, {40, 21, 30}}),
                     sheet({{-9, 40, 2}, {9, 40, 2}, {0, 40, 30}})});
  for (const auto style : {ViewDisplayStyle::Frame, ViewDisplayStyle::Translucent}) {
    shooting.shoot({0, 0, 1}, 0, style);
    EXPECT_THAT(shooting.drawnElements(), ElementsAre(0, 1, 2));
  }
  shooting.shoot({0, 0, 1});
  EXPECT_THAT(shooting.drawnElements(), ElementsAre(0, 1));
}

Model room() {
  Model model = models::building();
  std::erase_if(model, [](const Element& element) {
    const XYZ corner = toXYZ(element.faces[0][0][0]);
    // Elements whose first corner has a positive x and is more than 25 from the room's point are
    // dropped; the others stay, however far away.
    return corner.X > 0 && corner.DistanceTo(toXYZ(models::kInRoom)) > 25;
  });
  // Puts the room's point at the origin, so that one eye position serves for this model and for
  // the planks.
  return moved(model, [](const XYZ& point) { return point - toXYZ(models::kInRoom); });
}

// Each plank lies over the next, and the last over the first. A box hangs under one crossing.
Model wovenPlanks() {
  Model model{box({{-9, -9, 20}, {9, 9, 21}}), box({{2, 2, 7}, {6, 6, 8}})};
  // The plank climbs from 9 to 11 along its length, so 4.5 from the middle it is at 10.5 on one
  // side and at 9.5 on the other.
  Model plank{sheet({{-9, 4, 9}, {9, 4, 11}, {9, 5, 11}, {-9, 5, 9}})};
  for (int side = 0; side < 4; ++side) {
    // A quarter turn about the upright axis, applied to the plank before. At each crossing the
    // high part of one plank meets the low part of another, so no order of whole planks would
    // paint all four correctly.
    plank = moved(plank, [](const XYZ& point) { return XYZ{-point.Y, point.X, point.Z}; });
    model.push_back(plank.front());
  }
  return model;
}

// With more crossings than the depth map will cut for.
Model netUnderRoofs() {
  Model model{box({{-90, -90, 60}, {30, 90, 61}}), box({{-20, -90, 40}, {90, 10, 41}})};
  // 308 steps in each direction, which makes nearly 95,000 crossings of threads.
  for (double at = -20; at < 20; at += 0.13) {
    model.push_back(sheet({{at, -20, 9}, {at + 0.03, -20, 9}, {at + 0.03, 20, 9}, {at, 20, 9}}));
    model.push_back(sheet({{-20, at, 8}, {-20, at + 0.03, 8}, {20, at + 0.03, 8}, {20, at, 8}}));
  }
  return model;
}

TEST_F(Sight, PaintsTheNearestElementLast) {
  for (const Model& model : {room(), wovenPlanks()}) {
    // No whole-element order is right for the planks, so the shot has to cut regions to reach this
    // agreement.
    Shooting shooting(model);
    shooting.shoot({0.1, 0.2, 1});
    EXPECT_GT(shooting.agreement({0.1, 0.2, 1}, sameElement), 0.998) << model.size() << " elements";
  }
  // The net's own threads are too thin to be compared.
  Shooting shooting(netUnderRoofs());
  shooting.shoot({0, 0, 1});
  // Elements 0 and 1 are the roofs. A place where either side shows a thread counts as agreed,
  // which leaves the roofs and the sky to be compared.
  EXPECT_GT(
      shooting.agreement({0, 0, 1}, [](int a, int b) { return a == b || std::max(a, b) > 1; }),
      0.998);
}

// However the map has been cut, also where it stopped cutting for specks, the pieces in which a
// triangle meets it cover that triangle once.
TEST_F(Sight, DepthMapCoversEachTriangleOnce) {
  for (const Model& model : {wovenPlanks(), netUnderRoofs()}) {
    const auto scene = models::sceneOf(*Host::Document::parse(documentText(model)));
    Camera camera = *Camera::facing({0, 0, 1}, {0, 1, 0});
    camera.eye = {0.1, 0.2, 1};
    const std::vector<Triangle> triangles = look(trianglesOf(*scene), camera).triangles;
    // The map takes each triangle together with its distance from the eye, which is the origin of
    // camera space. Here they go in sorted, nearest first.
    std::vector<std::pair<double, int>> nearToFar;
    for (int i = 0; i < std::ssize(triangles); ++i) {
      nearToFar.emplace_back(nearestPoint(triangles[i].corners, {}).Length(), i);
    }
    std::ranges::sort(nearToFar);
    DepthMap map(triangles);
    for (const auto& [distance, triangle] : nearToFar) map.insert(triangle, distance);
    for (int i = 0; i < std::ssize(triangles); ++i) {
      // A triangle that reaches the plane of the eye or lies behind it is not wholly in view, so
      // its full solid angle is no measure for its patches.
      if (std::ranges::any_of(triangles[i].corners, [](const XYZ& c) { return c.Z <= 0; }))
        continue;
      double covered = 0;
      // Patch sizes are solid angles. A gap would make the sum too small and an overlap too large,
      // by more than the 1 percent allowed.
      for (const DepthMap::Patch& patch : map.patchesOf(i)) covered += patch.size;
      const double size = std::abs(solidAngle(triangles[i].corners));  // Camera space is mirrored.
      ASSERT_NEAR(covered, size, 0.01 * size) << "triangle " << i << " of " << model.size();
    }
  }
}

// Asked for in turn, the map searches for several triangles at once; the patches are those that it
// gives one by one, also when asked out of turn or for another list.
TEST_F(Sight, DepthMapGivesTheSamePatchesInTurn) {
  const auto scene = models::sceneOf(*Host::Document::parse(documentText(netUnderRoofs())));
  Camera camera = *Camera::facing({0, 0, 1}, {0, 1, 0});
  camera.eye = {0.1, 0.2, 1};
  const std::vector<Triangle> triangles = look(trianglesOf(*scene), camera).triangles;
  std::vector<int> shuffled(triangles.size());
  std::iota(shuffled.begin(), shuffled.end(), 0);
  std::ranges::shuffle(shuffled, std::mt19937(5));
  // What was found before the map changed is of no use after.
  const auto fill = [&](DepthMap& map, bool asksMidway) {
    for (int i = 0; i < std::ssize(triangles); ++i) {
      map.insert(i, nearestPoint(triangles[i].corners, {}).Length());
      // Makes the map search ahead when half of the triangles are in. The later ones change the
      // patches, so keeping those early results would make the comparison below fail.
      if (asksMidway && i == std::ssize(triangles) / 2) map.patchesOf(shuffled, 0);
    }
  };
  DepthMap map(triangles), alike(triangles);
  fill(map, true);
  fill(alike, false);
  // Copies the patches into tuples, which can be compared with ==. The numbers must be equal to
  // the last bit, not just close.
  const auto tuples = [](std::span<const DepthMap::Patch> patches) {
    std::vector<std::tuple<int, bool, double, double>> all;
    for (const auto& [owner, isOnTop, size, depth] : patches) {
      all.emplace_back(owner, isOnTop, size, depth);
    }
    return all;
  };
  std::vector<std::vector<std::tuple<int, bool, double, double>>> oneByOne;
  // Entry k belongs to triangle shuffled[k], and comes from a map that was never asked for a list.
  for (const int triangle : shuffled) oneByOne.push_back(tuples(alike.patchesOf(triangle)));
  // The first three of the shuffled list, so oneByOne[k] is the right answer for both lists.
  const std::vector<int> few(shuffled.begin(), shuffled.begin() + 3);
  // Jumps forwards and backwards, changes the list in the middle and ends with the last entry, so
  // that results kept for one list or position cannot pass for another's.
  const std::vector<std::pair<const std::vector<int>*, size_t>> asks = {
      {&shuffled, 1}, {&shuffled, 0}, {&shuffled, 9},
      {&shuffled, 2}, {&few, 2},      {&shuffled, 3},
      {&few, 0},      {&few, 1},      {&shuffled, shuffled.size() - 1}};
  for (const auto& [list, k] : asks) {
    ASSERT_EQ(tuples(map.patchesOf(*list, k)), oneByOne[k]) << "the " << k << "th";
  }
  for (size_t k = 0; k < shuffled.size(); ++k) {
    ASSERT_EQ(tuples(map.patchesOf(shuffled, k)), oneByOne[k]) << "the " << k << "th in turn";
  }
}

// Of two triangles in one plane the later lies on top, whichever went in first, and neither
// hides the other.
TEST_F(Sight, DepthMapPutsTheLaterOfTwoInOnePlaneOnTop) {
  // Facing the eye, in the plane 2 ft ahead.
  const auto facingAt = [](double x) {
    return Triangle{{XYZ{x - 1, -1, 2}, XYZ{x, 1, 2}, XYZ{x + 1, -1, 2}}, 0, 0, 0, true};
  };
  // Shifted by 0.5, so the two overlap in part and each also has an area of its own.
  const std::vector<Triangle> triangles = {facingAt(0), facingAt(0.5)};
  for (const int first : {0, 1}) {
    DepthMap map(triangles);
    for (const int triangle : {first, 1 - first}) {
      // A triangle that an equally near one covers must still be taken in, whichever of the two
      // comes first.
      EXPECT_TRUE(map.insert(triangle, nearestPoint(triangles[triangle].corners, {}).Length()));
    }
    double under = 0;
    for (const DepthMap::Patch& patch : map.patchesOf(0)) {
      // Only the patches that triangle 0 shares with triangle 1 are of interest here.
      if (patch.owner != 1) continue;
      EXPECT_FALSE(patch.isOnTop);
      under += patch.size;
    }
    // Guards against a loop that found nothing to check. The overlap has an area of 1.125 at a
    // distance of 2, about a quarter of a steradian, so 0.01 is passed easily.
    EXPECT_GT(under, 0.01) << "first in: " << first;
    for (const DepthMap::Patch& patch : map.patchesOf(1)) {
      // An owner of -1 is let through, since such a patch has no other triangle to lie on.
      EXPECT_TRUE(patch.isOnTop || patch.owner == kSky) << "first in: " << first;
    }
  }
}

}  // namespace
}  // namespace Vantel::Revit::Wendrel
