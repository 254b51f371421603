/*
 * Builds small scenes through the model's own classes and sets up views to shoot them from. A
 * scene starts with one pen; objects are added to it, then faces, each with a brush made on the
 * spot. Lists are referred to by numbers that start at 1, so an item is added first and the size
 * of its list is then its number.
 */
#include "engine/tests/scenes.h"

#include "engine/geometry/model_points.h"

namespace SnapshotLib::test {
namespace {

int addBrush(Scene::Scene3D& scene) {
  // Both the new brush's number and the seed of its colour. Channels stay within 80 to 249: n = 1
  // gives 147, 211, 109.
  const int n = scene.getBrushes()->size() + 1;
  scene.getBrushes()->addBrush(
      new Base::Brush(80 + n * 67 % 170, 80 + n * 131 % 170, 80 + n * 29 % 170, 255));
  return n;
}

}  // namespace

Tripod::Tripod(const Pose& pose)
    : camera(pose.kind),
      orientation(new Geometry::Point3d(pose.eye.x, pose.eye.y, pose.eye.z),
                  new Geometry::Vector3d(pose.forward.x, pose.forward.y, pose.forward.z),
                  new Geometry::Vector3d(pose.up.x, pose.up.y, pose.up.z)) {
  // The view gets addresses inside this very object, so a Tripod should stay where it was built.
  view.setCamera(&camera);
  view.setOrientation(&orientation);
}

// Read from the orientation and not the pose, as a shot may have moved the eye.
Vec3 Tripod::eye() const { return toVec(*orientation.getEyePosition()); }

ScenePtr makeScene() {
  ScenePtr scene = Scene::Scene3D::makeEmpty();
  scene->getPens()->addPen(new Base::Pen);
  return scene;
}

Scene::Object& addObject(Scene::Scene3D& scene) {
  return *scene.addEmptyObject(std::to_string(scene.getObjects()->size() + 1), 1);
}

void addFace(Scene::Scene3D& scene, Scene::Object& object, const std::vector<Polygon3>& loops) {
  std::vector<std::vector<Geometry::Point3d>> modelLoops;
  for (const Polygon3& loop : loops) {
    modelLoops.emplace_back();
    for (const auto& [x, y, z] : loop) modelLoops.back().emplace_back(x, y, z);
  }
  Geometry::Face::makeFromLoops(&scene, &object, std::move(modelLoops), addBrush(scene));
}

void addBox(Scene::Scene3D& scene, Scene::Object& object, const city::Box& box) {
  for (const city::Loop& loop : city::facesOf(box)) {
    Polygon3 outline;
    for (const auto& [x, y, z] : loop) outline.push_back({x, y, z});
    addFace(scene, object, {outline});
  }
}

Geometry::Region& addOneSidedFace(Scene::Scene3D& scene, Scene::Object& object,
                                  const Polygon3& outline) {
  auto* region = new Geometry::Region;
  object.getRegions()->addRegion(region);
  auto* face = new Geometry::VFace;
  object.getFaces()->addFace(face);
  face->addRegion(object.getRegions()->size());
  region->setFaceNumber(object.getFaces()->size());
  region->setBrushNumber(addBrush(scene));
  for (const auto& [x, y, z] : outline) {
    // Points go into a list shared by the whole scene; the region keeps just their numbers.
    scene.getPoints()->addPoint(new Geometry::Point3d(x, y, z));
    region->addPoint(scene.getPoints()->size());
  }
  return *region;
}

ScenePtr makeCity(int boxCount, unsigned seed) {
  ScenePtr scene = makeScene();
  for (const city::Box& box : city::makeBoxes(boxCount, seed)) {
    addBox(*scene, addObject(*scene), box);
  }
  return scene;
}

}  // namespace SnapshotLib::test
