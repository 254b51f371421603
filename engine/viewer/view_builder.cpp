/*
 * Turns a scene or a shot into VTK actors. The polygon data of the regions is first gathered in
 * maps keyed by brush or pen number, then each key becomes one actor, so regions that share a
 * number share an actor. A scene is grouped object by object, while a shot is grouped as a whole
 * and its regions are told apart in depth by a layer number.
 */
#include "engine/viewer/view_builder.h"

#include <vtkProperty.h>

#include <map>

#include "engine/geometry/model_points.h"
#include "engine/projection/shot_creator.h"
#include "engine/viewer/actors.h"

namespace SnapshotLib::View {
namespace {

using Algorithm::ShotCreator;
using Base::ViewDisplayStyle;

// Polygon data by the number of its brush or pen.
using Groups = std::map<int, std::vector<vtkSmartPointer<vtkPolyData>>>;

// Pieces with this number still get an actor, drawn with a default-constructed brush or pen. It
// must not reach positionOf.
constexpr int kNone = -1;

template <typename List>
bool hasElements(const List* list) {
  return list && list->size() > 0;
}

// Empty data is dropped before the map is touched, so a number whose pieces are all empty gets no
// key and no actor. The group holds its own reference to the data, which may come from a
// temporary.
void addToGroup(Groups& groups, int number, vtkPolyData* data) {
  if (data->GetNumberOfCells() > 0) groups[number].emplace_back(data);
}

Rgba toRgba(const Base::Color& color) {
  return {color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha()};
}

void addFills(vtkActorCollection& actors, const Groups& groups, const Base::Brushes* brushes,
              double opacityFactor) {
  for (const auto& [number, pieces] : groups) {
    const bool hasBrush = brushes && number != kNone;
    const Base::Brush brush = hasBrush ? *brushes->getBrush(positionOf(number)) : Base::Brush();
    const auto actor = makeActor(appendAll(pieces), toRgba(brush));
    // Scales the opacity that the actor already has instead of replacing it: 0.8 with a factor of
    // 0.5 gives 0.4.
    actor->GetProperty()->SetOpacity(actor->GetProperty()->GetOpacity() * opacityFactor);
    actors.AddItem(actor);
  }
}

void addOutlines(vtkActorCollection& actors, const Groups& groups, const Base::Pens* pens) {
  for (const auto& [number, pieces] : groups) {
    const bool hasPen = pens && number != kNone;
    const Base::Pen pen = hasPen ? *pens->getPen(positionOf(number)) : Base::Pen();
    const auto actor = makeActor(appendAll(pieces), toRgba(pen));
    actor->GetProperty()->SetLineWidth(static_cast<float>(pen.getWidth()));
    actors.AddItem(actor);
  }
}

void addObject(vtkActorCollection& actors, const Scene::Object& object,
               const Scene::Scene3D& scene) {
  if (!object.getRegions()) return;
  Groups fills;
  Groups outlines;
  for (const Geometry::Region* region : *object.getRegions()) {
    addToGroup(fills, region->getBrushNumber(),
               ShotCreator::getRegionPolyDataTriangulated(region, scene.getPoints()));
    // The pen belongs to the object, not to the region, so this map ends up with at most one key.
    addToGroup(outlines, object.getPenNumber(),
               ShotCreator::getRegionLinePolyData(region, scene.getPoints()));
  }
  addFills(actors, fills, scene.getBrushes(), 1);
  addOutlines(actors, outlines, scene.getPens());
}

}  // namespace

vtkSmartPointer<vtkActorCollection> ViewBuilder::createSceneView(Scene::Scene3D* scene) {
  auto actors = vtkSmartPointer<vtkActorCollection>::New();
  // The result is then an empty collection, not null. The scene itself must not be null.
  if (!hasElements(scene->getObjects()) || !hasElements(scene->getPoints())) return actors;
  for (const Scene::Object* object : *scene->getObjects()) addObject(*actors, *object, *scene);
  return actors;
}

vtkSmartPointer<vtkActorCollection> ViewBuilder::createShotView(Shot::Shot2d* shot) {
  auto actors = vtkSmartPointer<vtkActorCollection>::New();
  if (!hasElements(shot->getRegions()) || !hasElements(shot->getPoints())) return actors;
  Groups fills;
  Groups outlines;
  int layer = 0;
  for (const Geometry::Region2d* region : *shot->getRegions()) {
    // The first region gets layer 1, and a region without polygons uses up a layer too. The
    // viewer's camera height is computed from the same count of regions.
    ++layer;
    addToGroup(fills, region->getBrushNumber(),
               ShotCreator::getRegionPolyData(region, shot->getPoints(), layer));
    addToGroup(outlines, region->getPenNumber(),
               ShotCreator::getRegionLinePolyData(region, shot->getPoints(), layer));
  }
  const Base::View* view = shot->getView();
  const ViewDisplayStyle style = view ? view->getDisplayStyle() : ViewDisplayStyle::Default;
  // The Frame style leaves only the outlines; Translucent halves the opacity of the fills but not
  // of the outlines.
  if (style != ViewDisplayStyle::Frame) {
    addFills(*actors, fills, shot->getBrushes(), style == ViewDisplayStyle::Translucent ? 0.5 : 1);
  }
  addOutlines(*actors, outlines, shot->getPens());
  return actors;
}

}  // namespace SnapshotLib::View
