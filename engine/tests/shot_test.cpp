/*
 * Checks pictures against ray casting: a scene is shot, the picture is sampled on a grid of places
 * on the unit disc, and what is drawn last at a place must be what a ray from the eye meets first
 * there. A shot may move the eye, so the helpers read it back from the tripod before they cast
 * rays. Further tests cover the projection, refined edges, colouring, bad input and threads. The
 * piece length in Cmd::CmdManager and the progress are shared by the whole process, so tests that
 * set the length put it back to 0.
 */
#include <gmock/gmock.h>
#include <vtkPolyData.h>

#include <random>
#include <set>

#include "engine/cmd/cmd_manager.h"
#include "engine/projection/shot_creator.h"
#include "engine/tests/in_empty_folder.h"
#include "engine/tests/ray_cast.h"
#include "model/utils/progressbar_utils.h"

namespace SnapshotLib::test {
namespace {

using Base::ViewCameraKind;
using testing::ElementsAre;

// Shows to an eye below it.
Polygon3 triangleAt(double z, double size = 1) { return {{0, 0, z}, {size, 0, z}, {0, size, z}}; }

double progress() { return Utils::ProgressbarUtils::getInstance()->getProgress(); }

// Of some 300 places on the disc. The pose gets the eye that the shot was made from.
double shareOfWrongFaces(Scene::Scene3D& scene, Pose& pose) {
  Tripod tripod(pose);
  const auto shot = tripod.shoot(scene);
  // The rays have to start where the shot was really made from, which may differ from the eye
  // asked for.
  pose.eye = tripod.eye();
  double places = 0, wrong = 0;
  for (int i = 0; i < 20 * 20; ++i) {
    // The column is i % 20 and the row i / 20, in whole numbers: i = 47 is column 7 of row 2, at
    // (-0.24, -0.77). The uneven offsets keep places off both axes.
    const Vec2 p{(i % 20 - 9.4) / 10, (i / 20 - 9.7) / 10};
    if (length(p) >= 1) continue;
    ++places;
    wrong += brushDrawnLast(*shot, p) != brushMetFirst(scene, pose, p);
  }
  return wrong / places;
}

// Of some 1,200 places on the disc: where a face is drawn over one that the ray meets first. Only
// regions whose triangles the ray meets take part, for an edge drawn as chords is no fault of the
// order.
double shareDrawnOverNearerFaces(Scene::Scene3D& scene, const Pose& pose) {
  Tripod tripod(pose);
  const auto shot = tripod.shoot(scene);
  double places = 0, wrong = 0;
  for (int i = 0; i < 40 * 40; ++i) {
    // Centres of cells 0.05 wide, from -0.975 to 0.975.
    const Vec2 p{(i % 40 - 19.5) / 20, (i / 40 - 19.5) / 20};
    if (length(p) >= 1) continue;
    ++places;
    const Vec3 sight = sightThrough(p, {tripod.eye(), pose.forward, pose.up});
    // Both stay infinite where no region covers the place, which then counts as right.
    double nearest = INFINITY, last = INFINITY;
    // Regions are stored in the order of drawing, so after the loop the variable last belongs to
    // the one on top.
    for (const auto* region : *shot->getRegions()) {
      if (!Algorithm::isContainsPointArea(outlineOf(*region, shot->getPoints()), p)) continue;
      // Object and region numbers start at 1, the getters' indices at 0.
      const auto* object = scene.getObjects()->getObject(region->getObjectNumber() - 1);
      const auto* source = object->getRegions()->getRegion(region->getSourceRegionNumber() - 1);
      // Measured on the scene's polygon and not on its outline in the picture. If the ray misses
      // the topmost polygon, the distance is infinite and the place is not judged.
      last = distanceAlong(tripod.eye(), sight, outlineOf(*source, scene.getPoints()));
      nearest = std::min(nearest, last);
    }
    // The relative slack lets faces that meet at a shared edge count as equally near: at a
    // distance of 10 they may differ by 1e-8.
    wrong += std::isfinite(last) && last > nearest * (1 + 1e-9);
  }
  return wrong / places;
}

// Gives each test a fresh scene with one object, and a tripod that looks along +z.
class MakeShot : public InEmptyFolder {
 protected:
  Geometry::Region& add(const Polygon3& outline) {
    return addOneSidedFace(*scene_, object_, outline);
  }
  std::unique_ptr<Shot::Shot2d> shoot() { return tripod_.shoot(*scene_); }

  // Curved edges are drawn as chords, so points near the border of a face are not judged.
  void expectTruePicture(Pose pose) {
    Tripod tripod(pose);
    const auto shot = tripod.shoot(*scene_);
    pose.eye = tripod.eye();
    std::set<int> brushesSeen;
    for (int i = 0; i < 40 * 40; ++i) {
      const Vec2 p{(i % 40 - 19.5) / 20, (i / 40 - 19.5) / 20};
      // Leaves out the rim of the disc, where outlines are chords of the circle as well.
      if (length(p) > 0.93) continue;
      const int expected = brushMetFirst(*scene_, pose, p);
      // Casts a ray at a neighbour of p. The four steps are half a cell long each way, so p is
      // judged only if the corners of its cell show the same brush as its centre. For p = (0.025,
      // 0.025) these are (0, 0), (0.05, 0), (0, 0.05) and (0.05, 0.05).
      const auto agrees = [&](Vec2 step) {
        return brushMetFirst(*scene_, pose, p - step) == expected;
      };
      constexpr double d = 0.025;
      if (!std::ranges::all_of(Polygon2{{d, d}, {-d, d}, {d, -d}, {-d, -d}}, agrees)) continue;
      // A failure here leaves this helper only; the calling test goes on.
      ASSERT_EQ(brushDrawnLast(*shot, p), expected) << "at " << p.x << ", " << p.y;
      brushesSeen.insert(expected);
    }
    // Keeps an almost uniform view from passing: at least three different answers must have been
    // compared.
    EXPECT_GT(brushesSeen.size(), 2u);
  }

  // Must stay above object_, which refers to an object inside this scene.
  ScenePtr scene_ = makeScene();
  Scene::Object& object_ = addObject(*scene_);
  Tripod tripod_;
};

TEST_F(MakeShot, DrawsLastWhatARayMeetsFirst) {
  // The ground has object_ to itself, so that clearing that object later removes nothing else.
  addBox(*scene_, object_, {{-500, -500, -1}, {500, 500, 0}});
  // The second loop is an opening, 8 wide and 9 high, in a wall of 18 by 20. The box added next
  // reaches across part of it from behind, from x = -4 to 1.
  addFace(*scene_, addObject(*scene_),
          {{{-9, 12, 0}, {9, 12, 0}, {9, 12, 20}, {-9, 12, 20}},
           {{-4, 12, 6}, {-4, 12, 15}, {4, 12, 15}, {4, 12, 6}}});
  addBox(*scene_, addObject(*scene_), {{-10, 20, 0}, {1, 26, 50}});
  for (const city::Box& box : city::makeBoxes(4)) addBox(*scene_, addObject(*scene_), box);

  expectTruePicture(kCityPose);
  object_.getRegions()->clear();  // Once in view, the ground is too wide for six pieces an edge.
  expectTruePicture({{2, -3, 9}, {0.2, 1, 1.5}, {0, 0, 1}});
  expectTruePicture({{2, -3, 9}, {0.2, 1, 0.1}, {0, 0, 1}, ViewCameraKind::Normal});
}

TEST_F(MakeShot, ShowsTheNearestFacesOfACityAndFindsNoCycleInIt) {
  const ScenePtr city = makeCity(1000);
  Pose pose = kCityPose;
  EXPECT_LT(shareOfWrongFaces(*city, pose), 0.01);
  EXPECT_EQ(takeCycleLog(), "");
}

// One to three boxes on the ground, turned about the vertical, with their centres 8 to 60 ft from
// an eye at most 30 ft high. They neither touch nor hold the eye.
ScenePtr makeTurnedBoxes(unsigned seed, Pose& pose) {
  // The standard fixes the numbers that mt19937 yields for a seed, so a seed names the same scene
  // everywhere. Adding, dropping or reordering a draw below changes the scenes behind the seeds
  // that the test lists.
  std::mt19937 random(seed);
  const auto between = [&random](double low, double high) {
    // Divides by 2 to the power of 32, one more than the greatest draw. A draw of 2147483648 is
    // halfway: between(2, 15) gives 8.5. The standard distributions may differ from one library to
    // another.
    return low + (high - low) * (random() / 4294967296.0);
  };
  ScenePtr scene = makeScene();
  const int count = 1 + random() % 3;
  pose.eye = {0, 0, between(0.01, 30)};
  std::vector<Vec3> placed;  // Centre and radius.
  while (std::ssize(placed) < count) {
    const double halfWidth = between(2, 15), halfDepth = between(2, 15), height = between(3, 60);
    const double distance = between(8, 60), bearing = between(0, 2 * kPi), turn = between(0, kPi);
    // The circle around the box's footprint holds it however it is turned. Its radius travels in
    // z: half sides of 3 and 4 give 5.
    const Vec3 circle{distance * std::cos(bearing), distance * std::sin(bearing),
                      std::hypot(halfWidth, halfDepth)};
    const auto clashes = [&circle](const Vec3& other) {
      return std::hypot(other.x - circle.x, other.y - circle.y) < other.z + circle.z;
    };
    // Throws away a box whose circle comes within 1 of the eye's vertical or overlaps another
    // circle, and draws anew. With half sides of 15 the radius is 21.2, so the distance must be at
    // least 22.2.
    if (distance < circle.z + 1 || std::ranges::any_of(placed, clashes)) continue;
    placed.push_back(circle);
    Scene::Object& object = addObject(*scene);
    const double c = std::cos(turn), s = std::sin(turn);
    for (const city::Loop& loop :
         city::facesOf({{-halfWidth, -halfDepth, 0}, {halfWidth, halfDepth, height}})) {
      Polygon3 outline;
      for (const auto& [x, y, z] : loop) {
        // Turns the corner about the box's own centre and then moves it into place; the other
        // order would swing the box around the eye.
        outline.push_back({circle.x + c * x - s * y, circle.y + s * x + c * y, z});
      }
      addFace(*scene, object, {outline});
    }
  }
  return scene;
}

// Scenes that a thousand random ones showed to be wrong. Walls of one box meet at a corner that
// rounding puts on either side of the other's plane, and a ceiling seen through the near wall lies
// within it in the picture, along the top edge that both share.
TEST_F(MakeShot, DrawsNoFaceOfTurnedBoxesOverANearerOne) {
  for (const double pieceLength : {0.0, 0.05}) {
    // A static setting, in force for later shots too until it is reset after the loops.
    Cmd::CmdManager::maxSegmentsLength = pieceLength;
    for (const unsigned seed : {95, 354, 813, 828, 991}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", pieces " << pieceLength);
      Pose pose;
      const ScenePtr scene = makeTurnedBoxes(seed, pose);
      EXPECT_EQ(shareDrawnOverNearerFaces(*scene, pose), 0);
      EXPECT_EQ(takeCycleLog(), "");
    }
  }
  Cmd::CmdManager::maxSegmentsLength = 0;
}

TEST_F(MakeShot, AnEyeOnAWallStepsOutsideAndDoesNotSeeThroughIt) {
  addBox(*scene_, object_, {{0, 0, 0}, {10, 10, 10}});
  addBox(*scene_, addObject(*scene_), {{15, 0, 0}, {20, 10, 20}});
  for (const Vec3 eye : {Vec3{10, 2, 7}, Vec3{10, 8, 1}}) {
    // The eye lies in the wall x = 10 and should end at x = 10.05, in the gap before the second
    // box.
    Tripod tripod({eye});
    tripod.shoot(*scene_);
    EXPECT_TRUE(isNear(tripod.eye(), eye + Vec3{0.05, 0, 0}, 1e-9));
    // Makes a tripod of its own at the unmoved eye, so the step outside happens again before the
    // picture is judged.
    expectTruePicture({eye});
  }
}

// Open walls from (0, y, 0) to (20, y, 10).
Polygon3 facingSouth(double y) { return {{0, y, 0}, {20, y, 0}, {20, y, 10}, {0, y, 10}}; }
// The corners of facingSouth in reverse order, which turns the normal from -y to +y.
Polygon3 facingNorth(double y) { return {{0, y, 10}, {20, y, 10}, {20, y, 0}, {0, y, 0}}; }

TEST_F(MakeShot, AnEyeLeavesTheNearestWallOutwardsHoweverTheSceneIsTurnedAndOrdered) {
  const Polygon3 facingEast = {{0, -9, 0}, {0, 9, 0}, {0, 9, 10}, {0, -9, 10}};
  const Polygon3 endOfEastWall = {{0, 9, 0}, {-1, 9, 0}, {-1, 9, 10}, {0, 9, 10}};
  // The eye ends 0.05 in front of the wall it leaves, counted from the wall and not from where it
  // began: 9.002 becomes 8.95, not 8.952. Where two faces lie close together, the nearest decides
  // the side. In a corner the eye moves away from both walls, so x and y change together.
  const struct {
    const char* name;
    std::vector<Polygon3> walls;
    Vec3 eye, settled;
  } cases[] = {
      {"centre", {facingSouth(9)}, {10, 9, 5}, {10, 8.95, 5}},
      {"just behind", {facingSouth(9)}, {3, 9.002, 4}, {3, 8.95, 4}},
      {"thin sheet", {facingSouth(9), facingNorth(9.003)}, {3, 9, 4}, {3, 8.95, 4}},
      {"its back", {facingSouth(9), facingNorth(9.003)}, {3, 9.003, 4}, {3, 9.053, 4}},
      {"cladding",
       {facingSouth(9), facingNorth(9.004), facingSouth(9.004)},
       {3, 9, 4},
       {3, 8.95, 4}},
      {"abutting", {facingSouth(9), endOfEastWall, facingEast}, {0, 9, 4}, {0.05, 8.95, 4}},
      {"inner corner", {facingSouth(9), facingEast}, {0, 9, 4}, {0.05, 8.95, 4}}};
  // Copies each case, since the walls are reversed in place below.
  for (auto [name, walls, eye, settled] : cases) {
    // Four passes turn the scene by 0, 0.7, 1.4 and 2.1 radians. The walls are reversed on each,
    // so their order alternates.
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(name + std::to_string(i));
      const auto turned = [c = std::cos(i * 0.7), s = std::sin(i * 0.7)](const Vec3& p) {
        return Vec3{c * p.x - s * p.y, s * p.x + c * p.y, p.z};
      };
      const ScenePtr scene = makeScene();
      std::ranges::reverse(walls);
      for (Polygon3 wall : walls) {
        std::ranges::transform(wall, wall.begin(), turned);
        addFace(*scene, addObject(*scene), {wall});
      }
      Pose pose{turned(eye)};
      // Has to come before the check of the eye, because this call writes the settled eye into the
      // pose.
      EXPECT_LT(shareOfWrongFaces(*scene, pose), 0.02);
      EXPECT_TRUE(isNear(pose.eye, turned(settled), 1e-5));
    }
  }
}

TEST_F(MakeShot, NeverMovesTheEyeWhenD1IsZero) {
  addFace(*scene_, object_, {facingSouth(9)});
  // The same eye and wall as in the case "centre" above, where the eye does move. The comparison
  // is exact, as nothing may touch the coordinates.
  Tripod tripod(Pose{{10, 9, 5}});
  tripod.parameters.setD1(0);
  tripod.shoot(*scene_);
  EXPECT_EQ(tripod.eye(), (Vec3{10, 9, 5}));
}

TEST_F(MakeShot, ShiftsOnlyAnEyeThatLiesOnAPolygonAndLooksAlongIt) {
  add(triangleAt(9));
  add({{0, -5, -5}, {0, 5, -5}, {0, 0, 5}});  // Its normal is +x.
  // The second polygon stands in the plane x = 0. An eye 0.005 from it is shifted to the side its
  // normal points away from; one at 0.02 is too far off. At z = 0 the triangle reaches only to y =
  // 2.5, so y = 4 misses it. In the last case the sight tilts across the plane instead of along
  // it.
  const struct {
    Pose pose;
    double endX;
    // Index from 0 of the region that the eye was found on, or -1 for none.
    int region;
  } cases[] = {{{{0.005, 0, 0}}, -0.05, 1},
               {{{0.02, 0, 0}}, 0.02, -1},
               {{{0.005, 4, 0}}, 0.005, -1},
               {{{0.005, 0, 0}, {-0.02, 0, 1}}, 0.005, -1}};
  for (const auto& [pose, endX, region] : cases) {
    Tripod tripod(pose);
    tripod.shoot(*scene_);
    EXPECT_NEAR(tripod.eye().x, endX, 1e-12);
    EXPECT_EQ(object_.getCameraInRegionIndex(), region);
  }
}

TEST_F(MakeShot, ProjectsByTheLawOfItsCamera) {
  // Looking along +z with +y up, +x is to the left.
  add({{0, 0, 1}, {std::sqrt(3), 0, 1}, {0, 1, 1}});
  const auto expectCorners = [&](ViewCameraKind kind, const Polygon2& corners) {
    const auto shot = Tripod({.eye = {}, .kind = kind}).shoot(*scene_);
    const Polygon2 outline = outlineOf(*shot->getRegions()->getRegion(0), shot->getPoints());
    for (const Vec2 corner : corners) {
      EXPECT_TRUE(std::ranges::any_of(outline, [&](Vec2 p) { return isNear(p, corner, 1e-9); }));
    }
  };
  // The distance from the centre is the sine of the angle to the sight. The corner (sqrt 3, 0, 1)
  // is 60 degrees off, which gives sqrt 0.75, and (0, 1, 1) is 45 degrees off, which gives sqrt
  // 0.5.
  expectCorners(ViewCameraKind::Spherical, {{0, 0}, {-std::sqrt(0.75), 0}, {0, std::sqrt(0.5)}});
  // Here the distance is the angle as a share of 90 degrees: 60 / 90 = 2/3 and 45 / 90 = 0.5.
  expectCorners(ViewCameraKind::Normal, {{0, 0}, {-2.0 / 3, 0}, {0, 0.5}});
}

TEST_F(MakeShot, RefinesAllPartsOfARegionAlike) {
  // Two sides cross z = 0 halfway, at (3, 10, 0) and (-3, 10, 0). The four-sided rest in front of
  // the camera makes the two regions expected below.
  add({{-6, 0, 1}, {6, 0, 1}, {0, 20, -1}});  // The camera's plane leaves two triangles of it.
  Cmd::CmdManager::maxSegmentsLength = 0.05;
  const auto shot = shoot();
  // Reset before the first assertion, since one that fails would leave the test with the setting
  // still on.
  Cmd::CmdManager::maxSegmentsLength = 0;

  ASSERT_EQ(shot->getRegions()->size(), 2);
  for (const auto* region : *shot->getRegions()) {
    const Polygon2 outline = outlineOf(*region, shot->getPoints());
    for (size_t i = 1; i < outline.size(); ++i) {
      // The slack grants each end of a piece one Precision of rounding.
      EXPECT_LT(length(outline[i] - outline[i - 1]), 0.05 + 2 * Geometry::Point2d::Precision);
    }
    EXPECT_GE(region->getDockingEdges()->size(), 12u);  // The pieces of their common edge.
  }
  const auto pointCount = [&](int i) {
    return shot->getRegions()->getRegion(i)->getPoints()->size();
  };
  EXPECT_NEAR(pointCount(0), pointCount(1), 3);
}

TEST_F(MakeShot, ObjectsWithOneIdAreSortedByTheirOwnPolygons) {
  add(triangleAt(1));
  Scene::Object& far = addObject(*scene_);
  addFace(*scene_, far, {{{-1, -1, 2}, {0.9, -1, 2}, {0.9, 0.8, 2}, {-1, 0.8, 2}}});
  // From here on the id no longer tells the two objects apart; their numbers, 1 and 2, still do.
  far.setId(object_.getId());
  const auto shot = shoot();
  // The triangle at z = 1 covers part of the one at z = 2, so it has to be drawn last.
  EXPECT_EQ(shot->getRegions()->getRegions()->back()->getObjectNumber(), 1);
  for (const auto* object : *shot->getObjects()) EXPECT_EQ(object->getFaces()->size(), 1);
}

TEST_F(MakeShot, ColoursFacesThatHaveAValueOfTheProperty) {
  add(triangleAt(1));
  // A negative size mirrors both x and y, which is a half turn, so this triangle still shows to
  // the eye.
  add(triangleAt(1, -1));
  // Only the second face has a value, 50, and the scale's one item gives that value the colour 1,
  // 2, 3.
  dynamic_cast<Geometry::VFace&>(*object_.getFaces()->getFace(1)).setProperty(7, 50);
  scene_->getProperties()->addProperty(new Base::Property(7, "Sun"));
  scene_->getScales()->addScale(new Base::Scale);
  scene_->getScales()->getScale(0)->addItem(50, 1, 2, 3);
  EXPECT_FALSE(shoot()->getRegions()->getRegion(1)->getOverrideColor());

  tripod_.parameters.setPropertyNum(7);
  tripod_.parameters.setScaleNum(1);
  const auto shot = shoot();
  EXPECT_EQ(shot->getProperty()->getName(), "Sun");
  EXPECT_FALSE(shot->getRegions()->getRegion(0)->getOverrideColor());
  EXPECT_EQ(shot->getRegions()->getRegion(1)->getOverrideColor().value().getBlue(), 3);

  // Scale numbers start at 1 and there is one scale, so 2 is just past the end.
  tripod_.parameters.setScaleNum(2);
  EXPECT_THROW(shoot(), std::out_of_range);
}

TEST_F(MakeShot, LeavesOutWhatCannotBeDrawnAndSaysWhy) {
  // Four regions that cannot be drawn: two points only, no face, behind the eye, and a sliver
  // 0.00005 high. The first two are reported, the others dropped in silence.
  add({{0, 0, 1}, {1, 0, 1}});
  add(triangleAt(1)).setFaceNumber(-1);
  add(triangleAt(-1));
  add({{0, 0, 1}, {1, 0, 1}, {1, 0.00005, 1}});
  scene_->getObjects()->addObject(new Scene::Object);
  std::unique_ptr<Shot::Shot2d> shot;
  EXPECT_EQ(outputOf([&] { shot = shoot(); }),
            "Projecting objects\n\nError: region points size < 3 \n"
            "Scene::Object \"1\" has region \"1\" with undefined face number\n"
            "Calculating objects order\n\n");
  EXPECT_EQ(shot->getRegions()->size(), 0);
  // Compares pointers: the shot uses the scene's own list of brushes.
  EXPECT_EQ(shot->getBrushes(), scene_->getBrushes());
  // Objects with nothing to draw keep their places in the shot.
  ASSERT_EQ(shot->getObjects()->size(), 2);
  EXPECT_EQ(shot->getObjects()->getObject(0)->getFaces()->size(), 0);
}

TEST_F(MakeShot, GivesNothingWithoutAViewACameraOrObjects) {
  add(triangleAt(1));
  add(triangleAt(1, -1));
  // Leaves the progress at 65, so that the 0 after the next call shows a reset and not a value
  // that was there before.
  shoot();
  EXPECT_EQ(progress(), 65);
  EXPECT_EQ(scene_->makeShot(nullptr, &tripod_.parameters), nullptr);
  EXPECT_EQ(progress(), 0);
  EXPECT_EQ(Tripod({.eye = {}, .kind = ViewCameraKind::Undefined}).shoot(*scene_), nullptr);
  Scene::Scene3D bare;
  EXPECT_EQ(tripod_.shoot(bare), nullptr);
}

TEST_F(MakeShot, ThrowsForNumbersThatLeadNowhereAndForACameraWithoutAFrame) {
  // The scene has one face and three points, numbered from 1. Each number set here lies just
  // outside its range.
  const std::function<void(Geometry::Region&)> damages[] = {
      [](auto& region) { region.setFaceNumber(0); }, [](auto& region) { region.setFaceNumber(2); },
      [](auto& region) { region.addPoint(4); }, [](auto& region) { region.addDockingEdge(0); }};
  for (const auto& damage : damages) {
    const ScenePtr scene = makeScene();
    damage(addOneSidedFace(*scene, addObject(*scene), triangleAt(1)));
    EXPECT_THROW(tripod_.shoot(*scene), std::out_of_range);
  }
  add(triangleAt(1));
  // The up vector is parallel to the sight, so their cross product is zero and no third axis can
  // be found.
  Tripod upAlongSight({{}, {0, 0, 1}, {0, 0, 2}});
  const std::string output = outputOf([&] {
    EXPECT_THAT([&] { upAlongSight.shoot(*scene_); },
                testing::ThrowsMessage<std::out_of_range>("invalid vector subscript"));
  });
  EXPECT_THAT(output, testing::EndsWith("determinant is 0Error in multiply vector 1x3 on matrix "
                                        "3x3: matrix row number is not 3"));
}

TEST_F(MakeShot, StaysOnTheCallingThread) {
  const auto threadCount = [] {
    // Linux keeps one entry in this folder for each thread of the process.
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
  };
  const ScenePtr city = makeCity(100);
  const auto before = threadCount();
  Tripod(kCityPose).shoot(*city);
  EXPECT_EQ(threadCount(), before);
}

// The using declarations make these members public for the test below.
struct OpenCreator : Algorithm::ShotCreator {
  using ShotCreator::isCameraInObject;
  using ShotCreator::printPoints;
};

TEST_F(MakeShot, ACreatorTellsWhetherItsEyeIsInsideAnObject) {
  std::vector<vtkSmartPointer<vtkPolyData>> regions;
  OpenCreator creator;
  // The picture is not needed, but isCameraInObject takes no eye, so the creator must have been
  // given a view first. The caller owns the returned shot.
  delete creator.makeShot(scene_.get(), &tripod_.view, &tripod_.parameters);
  std::vector<bool> answers;
  // The polygons pile up from pass to pass. Above the eye there are 0, then 1, then 2 of them, and
  // only the odd count means inside.
  for (const double z : {-1, 1, 2}) {
    const Geometry::Region& region = add({{-1, -1, z}, {2, -1, z}, {-1, 2, z}});
    regions.emplace_back(OpenCreator::getRegionPolyData(&region, scene_->getPoints()));
    answers.push_back(creator.isCameraInObject(&regions));
  }
  EXPECT_THAT(answers, ElementsAre(false, true, false));
  EXPECT_EQ(outputOf([] { OpenCreator::printPoints({{1, 0.5}, {}}); }), "[\n[1 0.5 ]\n[]\n]\n");
}

}  // namespace
}  // namespace SnapshotLib::test
