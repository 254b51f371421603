/*
 * Turns projected shots into JSON nodes and fills them again from such nodes. Reading changes the
 * record in place and returns it, so that a caller can go on with the result. The scale, property
 * and view of a shot take no part in either direction.
 */
#include "model/shot/shot.h"

#include "model/io/members.h"

namespace SnapshotLib::Shot {
namespace {

using Utils::Aliases;

// `owner` keeps the list alive and `field` only points at it. Without a node `field` stays as it
// was, so a list borrowed earlier is not replaced by null.
template <class List>
void readBorrowed(const JsonDoc::Node& node, std::unique_ptr<List>& owner, List*& field) {
  IO::readIfPresent(node, owner);
  if (node) field = owner.get();
}

}  // namespace

JsonDoc::Node Object2d::serialize() const {
  JsonDoc::Node node = JsonDoc::object();
  IO::addIfSet(node, Aliases::ID, id_);
  IO::addIfSet(node, Aliases::FACES, getFaces());
  return node;
}

Base::BaseLibClass* Object2d::deserialize(JsonDoc::Node node) {
  IO::read(node.get(Aliases::ID), id_);
  IO::readIfArray(node.get(Aliases::FACES), faces_);
  return this;
}

JsonDoc::Node Shot2d::serialize() const {
  JsonDoc::Node node = JsonDoc::object();
  IO::addIfSet(node, Aliases::BRUSHES, brushes_);
  IO::addIfSet(node, Aliases::PENS, pens_);
  IO::addIfSet(node, Aliases::POINTS, getPoints());
  IO::addIfSet(node, Aliases::REGIONS, getRegions());
  IO::addIfSet(node, Aliases::OBJECTS, getObjects());
  return node;
}

Base::BaseLibClass* Shot2d::deserialize(JsonDoc::Node node) {
  readBorrowed(node.get(Aliases::BRUSHES), documentBrushes_, brushes_);
  readBorrowed(node.get(Aliases::PENS), documentPens_, pens_);
  IO::readIfPresent(node.get(Aliases::POINTS), points_);
  IO::readIfPresent(node.get(Aliases::REGIONS), regions_);
  IO::readIfPresent(node.get(Aliases::OBJECTS), objects_);
  return this;
}

}  // namespace SnapshotLib::Shot
