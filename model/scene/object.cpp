/*
 * Writes one scene element to JSON, reads it back, and derives blank shot regions from its
 * regions. The two JSON methods use the same keys and cover the id, the numbers and the four
 * lists; the engine's work fields stay out.
 */
#include "model/scene/object.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include "model/io/members.h"

namespace SnapshotLib::Scene {

using Utils::Aliases;

Object::Object() = default;
// Defined here because destroying the work fields needs the full VTK types, which the header only
// declares.
Object::~Object() = default;

void Object::setRegionsPolyData(RegionsPolyData* polyData) {
  Base::replaceWithoutFreeing(regionsPolyData_, polyData);
}

void Object::setRegionsClippedPolyData(RegionsPolyData* polyData) {
  Base::replaceWithoutFreeing(regionsClippedPolyData_, polyData);
}

void Object::setRegionsVisiblePolygons(RegionsVisiblePolygons* polygons) {
  Base::replaceWithoutFreeing(regionsVisiblePolygons_, polygons);
}

void Object::setRegionsProjectedPolygons(RegionsProjectedPolygons* polygons) {
  Base::replaceWithoutFreeing(regionsProjectedPolygons_, polygons);
}

// The nested vectors hold raw pointers and would not free the points themselves. Each point must
// therefore appear only once in them.
void Object::DeleteWithPoints::operator()(RegionsProjectedPolygons* regions) const {
  for (const auto& polygons : *regions) {
    for (const auto& polygon : polygons) {
      for (const Geometry::EdgeStartPoint2d* point : polygon) delete point;
    }
  }
  delete regions;
}

Geometry::Region2d Object::makeBlankShotRegion(int objectIndex, int regionIndex) const {
  // The region list must exist and have an entry at this index.
  const Geometry::Region& source = *regions_->getRegion(regionIndex);
  Geometry::Region2d region;
  // Positions count from 0 and numbers from 1: object 0 with region 2 gives object number 1 and
  // source region number 3.
  region.setObjectNumber(objectIndex + 1);
  region.setPenNumber(penNumber_);
  region.setBrushNumber(source.getBrushNumber());
  region.setFaceNumber(source.getFaceNumber());
  region.setSourceRegionNumber(regionIndex + 1);
  return region;
}

JsonDoc::Node Object::serialize() const {
  JsonDoc::Node node = JsonDoc::object();
  IO::addIfSet(node, Aliases::ID, id_);
  IO::addIfSet(node, Aliases::PARTS_COUNT, partsCount_);
  // Left out while it is -1, so reading the result into a new object gives -1 again.
  IO::addIfSet(node, Aliases::PEN, penNumber_);
  IO::addIfSet(node, Aliases::FACES, getFaces());
  IO::addIfSet(node, Aliases::PARTS, getParts());
  IO::addIfSet(node, Aliases::REGIONS, getRegions());
  IO::addIfSet(node, Aliases::OVERLAYS, getOverlays());
  return node;
}

Base::BaseLibClass* Object::deserialize(JsonDoc::Node node) {
  IO::read(node.get(Aliases::ID), id_);
  IO::read(node.get(Aliases::PARTS_COUNT), partsCount_);
  IO::read(node.get(Aliases::PEN), penNumber_);
  // A missing or non-array node keeps the present list. An array replaces it and frees the old
  // one, so pointers taken from the getter before are no longer valid.
  IO::readIfArray(node.get(Aliases::FACES), faces_);
  IO::readIfArray(node.get(Aliases::PARTS), parts_);
  IO::readIfArray(node.get(Aliases::REGIONS), regions_);
  IO::readIfArray(node.get(Aliases::OVERLAYS), overlays_);
  return this;
}

}  // namespace SnapshotLib::Scene
