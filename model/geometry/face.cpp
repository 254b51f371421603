/*
 * Writes and reads region groups, faces, faces with values and overlays as JSON objects, and finds
 * a projected face in its list. Each derived class lets its base handle the same node, so regions,
 * normal and values lie side by side in one object.
 */
#include "model/geometry/face.h"

#include "model/io/members.h"

namespace SnapshotLib::Geometry {

using Utils::Aliases;

JsonDoc::Node RegionGroup::serialize() const {
  JsonDoc::Node node = JsonDoc::object();
  IO::addIfSet(node, Aliases::REGIONS, regions_);
  return node;
}

Base::BaseLibClass* RegionGroup::deserialize(JsonDoc::Node node) {
  IO::read(node.get(Aliases::REGIONS), regions_);
  return this;
}

JsonDoc::Node Face::serialize() const {
  JsonDoc::Node node = Part::serialize();
  IO::addIfSet(node, Aliases::NORMAL, getNormal());
  return node;
}

Base::BaseLibClass* Face::deserialize(JsonDoc::Node node) {
  IO::readIfPresent(node.get(Aliases::NORMAL), normal_);
  // Part adds nothing of its own, so this reads the regions through RegionGroup and returns this
  // face.
  return Part::deserialize(node);
}

// A later value for the same number replaces the earlier one. A Property that was never numbered
// has -1 and is refused here.
bool VFace::setProperty(int number, double value) {
  if (number < 0) return false;
  values_[number] = value;
  return true;
}

// An empty result tells a number without a value from one whose value is 0.
std::optional<double> VFace::getPropertyValue(int number) const {
  const auto found = values_.find(number);
  return found == values_.end() ? std::nullopt : std::optional(found->second);
}

JsonDoc::Node VFace::serialize() const {
  JsonDoc::Node node = Face::serialize();
  JsonDoc::Node values = JsonDoc::array();
  for (const auto& [number, value] : values_) values.add(IO::arrayOf(number, value));
  if (!values_.empty()) node.add(Aliases::VALUES, values);
  return node;
}

Base::BaseLibClass* VFace::deserialize(JsonDoc::Node node) {
  Face::deserialize(node);
  const JsonDoc::Node values = node.get(Aliases::VALUES);
  if (!values.isArray()) return this;
  // Clearing waits until an array is found: a node without one leaves the present values alone,
  // while an empty array removes them.
  values_.clear();
  for (const auto& [name, pair] : values) {
    // Pairs of another form are skipped, and setProperty drops negative numbers.
    if (IO::isArrayOf(2, pair) && pair.get(0).isInteger() && pair.get(1).isNumber()) {
      setProperty(pair.get(0).toInt(), pair.get(1).toDouble());
    }
  }
  return this;
}

JsonDoc::Node Overlay::serialize() const {
  JsonDoc::Node node = JsonDoc::object();
  IO::addIfSet(node, Aliases::OBJECT, objectNumber_);
  IO::addIfSet(node, Aliases::FACE, faceNumber_);
  return node;
}

Base::BaseLibClass* Overlay::deserialize(JsonDoc::Node node) {
  IO::read(node.get(Aliases::OBJECT), objectNumber_);
  IO::read(node.get(Aliases::FACE), faceNumber_);
  return this;
}

int Faces2d::indexOf(const Face2d* face) const {
  if (!face) return -1;
  // This compares the addresses of the vectors, not the numbers in them: two faces that both list
  // regions 1 and 2 in vectors of their own do not match.
  return findIndex([&](const Face2d& held) { return held.getRegions() == face->getRegions(); });
}

}  // namespace SnapshotLib::Geometry
