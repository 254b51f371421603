/*
 * Converts regions to and from document objects, with the shared members handled in the base and
 * the rest in the 2D region.
 */
#include "model/geometry/region.h"

#include "model/io/members.h"

namespace SnapshotLib::Geometry {

using Utils::Aliases;

// Kept apart from the boundary so that a 2D region can put its source region between the two.
void RegionBase::writeBrushAndFace(JsonDoc::Node& node) const {
  IO::addIfSet(node, Aliases::BRUSH, brushNumber_);
  IO::addIfSet(node, Aliases::FACE, faceNumber_);
}

void RegionBase::writeBoundary(JsonDoc::Node& node) const {
  IO::addIfSet(node, Aliases::POINTS, points_);
  IO::addIfSet(node, Aliases::DOCKING_EDGES, dockingEdges_);
}

// Region uses this as it stands; Region2d reads its own three members, then calls it.
Base::BaseLibClass* RegionBase::deserialize(JsonDoc::Node node) {
  IO::read(node.get(Aliases::BRUSH), brushNumber_);
  IO::read(node.get(Aliases::FACE), faceNumber_);
  IO::read(node.get(Aliases::POINTS), points_);
  IO::read(node.get(Aliases::DOCKING_EDGES), dockingEdges_);
  return this;
}

JsonDoc::Node Region::serialize() const {
  JsonDoc::Node node = JsonDoc::object();
  writeBrushAndFace(node);
  writeBoundary(node);
  return node;
}

JsonDoc::Node Region2d::serialize() const {
  JsonDoc::Node node = JsonDoc::object();
  IO::addIfSet(node, Aliases::OBJECT, objectNumber_);
  IO::addIfSet(node, Aliases::PEN, penNumber_);
  writeBrushAndFace(node);
  IO::addIfSet(node, Aliases::SOURCE_REGION, sourceRegionNumber_);
  writeBoundary(node);
  return node;
}

Base::BaseLibClass* Region2d::deserialize(JsonDoc::Node node) {
  IO::read(node.get(Aliases::OBJECT), objectNumber_);
  IO::read(node.get(Aliases::PEN), penNumber_);
  IO::read(node.get(Aliases::SOURCE_REGION), sourceRegionNumber_);
  // The base reads the four shared members and returns this same region.
  return RegionBase::deserialize(node);
}

}  // namespace SnapshotLib::Geometry
