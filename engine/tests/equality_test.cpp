/*
 * Compares the engine's shots with those of makePlainShot, over scenes picked for different cases:
 * a city, a far district, a cycle of overlaps, an eye on a wall, and random polygons. The engine's
 * shot is copied into a PlainShot, and the two are compared without tolerance, so a change in
 * rounding, numbering or order of points fails here. Most tests also check that their scene still
 * shows the case it was built for.
 */
#include <gmock/gmock.h>

#include <random>

#include "engine/depth_sort/object_data.h"
#include "engine/tests/in_empty_folder.h"
#include "engine/tests/plain_shot.h"

namespace SnapshotLib::test {
namespace {

using Base::ViewCameraKind;

// Copies all values, so the result outlives the shot. The shot must have all its lists, and the
// order in the braces is that of the plain region's fields.
PlainShot contentOf(const Shot::Shot2d& shot) {
  PlainShot content;
  for (const auto* point : *shot.getPoints()) content.points.push_back(point->toVector());
  for (const auto* r : *shot.getRegions()) {
    content.regions.push_back({r->getObjectNumber(), r->getPenNumber(), r->getBrushNumber(),
                               r->getFaceNumber(), r->getSourceRegionNumber(), *r->getPoints(),
                               *r->getDockingEdges()});
  }
  for (const auto* object : *shot.getObjects()) {
    auto& faces = content.faces.emplace_back();
    for (const auto* face : *object->getFaces()) faces.push_back(*face->getRegions());
  }
  return content;
}

class EqualsPlainShot : public InEmptyFolder {
 protected:
  // Gives the plain shot, so that a test can make sure that its scene shows what it is meant to.
  static PlainShot compare(Scene::Scene3D& scene, const Pose& pose) {
    // Made before the engine's shot, with the id counter as it stands then; keep this order.
    const PlainShot plain = makePlainShot(scene, pose, Algorithm::ObjectData::idCounter);
    Tripod tripod(pose);
    const PlainShot fast = contentOf(*tripod.shoot(scene));
    // Two empty shots would be equal and prove nothing.
    EXPECT_FALSE(plain.regions.empty());
    EXPECT_EQ(tripod.eye(), plain.eye);
    EXPECT_EQ(fast.points, plain.points);
    EXPECT_EQ(fast.faces, plain.faces);
    // EXPECT_TRUE keeps a failure from printing both lists.
    EXPECT_TRUE(fast.regions == plain.regions);
    EXPECT_TRUE(takeCycleLog() == plain.cycleLog);
    return plain;
  }
};

TEST_F(EqualsPlainShot, InACityWithBothCameras) {
  const ScenePtr scene = makeCity(100);  // More regions than are clipped in one batch.
  EXPECT_GT(compare(*scene, kCityPose).hiddenFaces, 0);
  compare(*scene, {{3, -7, 5}, {2, 1, 0.3}, {0, 0, 1}, ViewCameraKind::Normal});
}

TEST_F(EqualsPlainShot, AtTheHorizonWhereOutlinesShareTheirPoints) {
  const ScenePtr scene = makeScene();
  Scene::Object& district = addObject(*scene);
  // The boxes end before x = 433, so from 1200 on the eye is outside the district, almost at
  // ground level.
  for (const city::Box& box : city::makeBoxes(81)) addBox(*scene, district, box);
  for (const double distance : {1200, 4000}) {
    const PlainShot plain = compare(*scene, {{distance, distance / 3, 1e-5}});
    // The overlaps form a cycle, yet the empty log shows that it was resolved without an error.
    EXPECT_TRUE(plain.hasCycleInPicture && plain.cycleLog.empty());
  }
}

// Rays meet both the sill and the gable, but the pair of triangles that orders them shares none.
TEST_F(EqualsPlainShot, WhereTrianglesThatOnlySeemToOverlapCloseACycle) {
  const ScenePtr scene = makeScene();
  Scene::Object& house = addObject(*scene);
  std::vector<Polygon3> gable = {
      {{-54, 0, 30}, {-54, 12, 42}, {-54, 24, 30}, {-54, 24, 0}, {-54, 0, 0}}};
  for (const double z : {3, 13, 23}) {
    for (const double y : {4, 16}) {
      gable.push_back({{-54, y, z}, {-54, y + 4, z}, {-54, y + 4, z + 5.5}, {-54, y, z + 5.5}});
    }
  }
  addFace(*scene, house, gable);
  // The sill shares the edge from left to right with the pane and stands out 0.75 towards the eye,
  // which at z = 10.5 looks at it from below.
  const Vec3 left{-30.75, 3.25, 13}, right{-30.75, 6.75, 13}, up{0, 0, 5.5}, out{0.75, 0, 0};
  addFace(*scene, house, {{left, right, right + up, left + up}});
  addFace(*scene, house, {{left, left + out, right + out, right}});

  const PlainShot plain = compare(*scene, {{25.5, -9, 10.5}});
  EXPECT_TRUE(plain.hasCycleInPicture && plain.cycleLog.empty());
}

TEST_F(EqualsPlainShot, WhenTheEyeStepsFromWallToWall) {
  const ScenePtr scene = makeCity(9);
  // Slightly turned, so that the precision of the normal shows in the eye.
  const auto wallAt = [](double x) -> std::vector<Polygon3> {
    const auto at = [x](double y, double z) { return Vec3{x + y / 30, y, z}; };
    // The second loop spans y 2 to 5 and z 4 to 8, away from the eye at y = 0, z = 2.
    return {{at(-9, 0), at(8, 0), at(8, 12), at(-9, 12)}, {at(2, 4), at(2, 8), at(5, 8), at(5, 4)}};
  };
  addFace(*scene, addObject(*scene), wallAt(0.004));
  // The first shift takes the eye onto one of these.
  for (const double x : {0.055, -0.047}) addFace(*scene, addObject(*scene), wallAt(x));
  addBox(*scene, addObject(*scene), {{3, 3, 0}, {9, 9, 30}});

  compare(*scene, {{0, 0, 2}, {0.01, 0, 1}});  // Tilted, so that the plane moves with the eye.
  int shifts = 0;
  for (const auto* object : *scene->getObjects()) shifts += object->getCameraInRegionIndex() >= 0;
  // Two objects with an index show that the eye was moved a second time.
  EXPECT_GE(shifts, 2);
  compare(*scene, {{6, 3, 15}});  // On the diagonal of a wall.
  // The back of this box lies on the front of the other, y = 3, and ends at x = 6, right where the
  // eye is.
  addBox(*scene, addObject(*scene), {{4, 2, 0}, {6, 3, 30}});
  compare(*scene, {{6, 3, 7}});  // Where two boxes abut.
}

TEST_F(EqualsPlainShot, AmongRandomPolygonsThatFormCycles) {
  int cyclicShots = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto any = [&random](double reach) {
      // Standard libraries may draw different numbers here, but both shots come from the same
      // scene.
      std::uniform_real_distribution<double> coordinate(-reach, reach);
      return Vec3{coordinate(random), coordinate(random), coordinate(random)};
    };
    const ScenePtr scene = makeScene();
    for (int i = 0; i < 70; ++i) {
      const Vec3 c = any(12), u = any(9), v = any(5);
      // A triangle, a parallelogram, and a parallelogram notched to its centre, so that concave
      // outlines take part.
      const std::vector<Polygon3> shapes = {{c, c + u, c + v},
                                            {c, c + u, c + u + v, c + v},
                                            {c, c + u, c + u + v, c + 0.5 * (u + v), c + v}};
      Scene::Object& object = addObject(*scene);
      addFace(*scene, object, {shapes[i % 3]});
      if (i % 2 == 0) addOneSidedFace(*scene, object, shapes[(i + 1) % 3]).addDockingEdge(2);
    }
    // Odd seeds use the spherical camera and even ones the normal one, four shots each.
    const ViewCameraKind kind = seed % 2 ? ViewCameraKind::Spherical : ViewCameraKind::Normal;
    cyclicShots += !compare(*scene, {any(3), any(2), any(2), kind}).cycleLog.empty();
  }
  // Without a logged cycle the comparison of the logs would be empty.
  EXPECT_GT(cyclicShots, 0);
}

}  // namespace
}  // namespace SnapshotLib::test
