/*
 * Writes a camera to a JSON object and reads it back under the same keys.
 */
#include "model/base/camera.h"

#include "model/io/members.h"

namespace SnapshotLib::Base {

using Utils::Aliases;

// The four parts are held by pointer and can be null, so they go through formOrNull; the two
// numbers need no such step.
JsonDoc::Node Camera::serialize() const {
  JsonDoc::Node node = JsonDoc::object();
  node.add(Aliases::POSITION, IO::formOrNull(getPosition()));
  node.add(Aliases::DIRECTION, IO::formOrNull(getDirection()));
  node.add(Aliases::VIEW_UP, IO::formOrNull(getViewUp()));
  node.add(Aliases::INTERIOR_COLOR, IO::formOrNull(getInteriorColor()));
  node.add(Aliases::D1, d1_);
  node.add(Aliases::D2, d2_);
  return node;
}

// Fills in this camera and returns it, so the caller gets no second object to free.
BaseLibClass* Camera::deserialize(JsonDoc::Node node) {
  IO::readIfPresent(node.get(Aliases::POSITION), position_);
  IO::readIfPresent(node.get(Aliases::DIRECTION), direction_);
  IO::readIfPresent(node.get(Aliases::VIEW_UP), viewUp_);
  IO::readIfPresent(node.get(Aliases::INTERIOR_COLOR), interiorColor_);
  IO::read(node.get(Aliases::D1), d1_);
  IO::read(node.get(Aliases::D2), d2_);
  return this;
}

}  // namespace SnapshotLib::Base
