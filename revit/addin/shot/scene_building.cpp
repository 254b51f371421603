/*
 * Fills a scene with the faces of host elements. `makeSceneWithDefaults` has to come first,
 * because objects and faces refer to its pen and brush by number. `CreateObject` then adds one
 * object for an element and walks its solids, turning the edges of each face into closed loops of
 * points.
 */
#include "revit/addin/shot/scene_building.h"

#include "platform/host/document/document.h"
#include "platform/host/document/styles.h"
#include "revit/access/export/scene_rules.h"

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;

constexpr int kDefaultBrushNumber = 1;
constexpr int kPenNumber = 1;

std::unique_ptr<Base::Scale> makeRainbowScale() {
  constexpr int kItems[][4] = {{0, 255, 0, 0},    {50, 255, 127, 0}, {100, 255, 255, 0},
                               {150, 0, 255, 0},  {200, 0, 0, 255},  {250, 75, 0, 130},
                               {300, 148, 0, 211}};
  auto scale = std::make_unique<Base::Scale>();
  for (const auto& [value, red, green, blue] : kItems) scale->addItem(value, red, green, blue);
  return scale;
}

// Returns the number of the new brush, which is the size after adding, as numbers count from 1.
// Brushes are not shared: two faces of one material get two.
int addBrush(Base::Brushes& brushes, const Host::Material& material) {
  const Host::Color color = material.Color();
  const int alpha = toAlpha(material.Transparency());
  brushes.addBrush(new Base::Brush(color.Red, color.Green, color.Blue, alpha));
  return brushes.size();
}

// Each curve repeats the end of the one before it, and the last point repeats the first.
std::vector<Geometry::Point3d> tessellate(const Host::CurveLoop& curves) {
  // `previous` is the last point kept, across curves as well. The four sides of a square give
  // eight points; three repeat at the joints and the fifth one left repeats the first, so four
  // remain.
  std::vector<Geometry::Point3d> points;
  std::optional<Host::XYZ> previous;
  for (const Host::Curve& curve : curves) {
    for (const Host::XYZ& point : curve.Tessellate()) {
      if (previous && point.IsAlmostEqualTo(*previous)) continue;
      points.emplace_back(point.X, point.Y, point.Z);
      previous = point;
    }
  }
  if (!points.empty()) points.pop_back();
  return points;
}

std::vector<std::vector<Geometry::Point3d>> boundaryLoops(const Host::Face& face) {
  std::vector<std::vector<Geometry::Point3d>> loops;
  for (const Host::CurveLoop& curves : face.GetEdgesAsCurveLoops()) {
    // A loop whose points all coincide shrinks to one point, loses that too and is skipped.
    if (auto loop = tessellate(curves); !loop.empty()) loops.push_back(std::move(loop));
  }
  return loops;
}

void addIfSolid(Scene::Scene3D& scene, Scene::Object& object, const Host::Document& document,
                const Host::GeometryObject& geometry) {
  const auto* solid = std::get_if<Host::Solid>(&geometry);
  if (!solid) return;
  for (const Host::Face& face : solid->Faces) {
    const auto material = document.GetElement<Host::Material>(face.MaterialElementId());
    const int brushNumber =
        material ? addBrush(*scene.getBrushes(), *material) : kDefaultBrushNumber;
    Geometry::Face::makeFromLoops(&scene, &object, boundaryLoops(face), brushNumber);
  }
}

}  // namespace

std::unique_ptr<Scene::Scene3D> makeSceneWithDefaults() {
  auto scene = Scene::Scene3D::makeEmpty();
  // This must be the first brush, since `kDefaultBrushNumber` is 1. The same holds for the pen and
  // `kPenNumber`.
  scene->getBrushes()->addBrush(new Base::Brush(128, 128, 128, 128));
  scene->getPens()->addPen(new Base::Pen(0, 0, 0, 255, 1.0));
  scene->getProperties()->addProperty(new Base::Property(1, "TestProperty"));
  scene->getScales()->addScale(makeRainbowScale().release());
  return scene;
}

void CreateObject(Scene::Scene3D* scene, const Host::Element& element) {
  const auto geometry = element.GetGeometry();
  // An element without geometry leaves no object behind. One whose geometry has no solids still
  // gets an object, without faces.
  if (!geometry) return;
  Scene::Object* object =
      scene->addEmptyObject(std::to_string(element.Id().IntegerValue()), kPenNumber);
  forEachPlacedObject(*geometry, [&](const Host::GeometryObject& part) {
    addIfSolid(*scene, *object, element.Document(), part);
  });
}

}  // namespace Vantel::Revit::Wendrel
