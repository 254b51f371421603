/*
 * Writes a view as an array of camera, orientation and style, so an entry is known by its place
 * alone.
 */
#include "model/base/view.h"

#include "model/io/members.h"

namespace SnapshotLib::Base {

using IO::formOrNull;

JsonDoc::Node ViewCamera::serialize() const {
  // The kind goes out as its enumerator's position: a new spherical camera gives 1, 180, 180.
  return IO::arrayOf(static_cast<int>(kind_), horizontalAngle_, verticalAngle_);
}

JsonDoc::Node ViewOrientation3D::serialize() const {
  return IO::arrayOf(formOrNull(getEyePosition()), formOrNull(getForwardDirection()),
                     formOrNull(getUpDirection()));
}

JsonDoc::Node View::serialize() const {
  return IO::arrayOf(formOrNull(camera_), formOrNull(orientation_),
                     static_cast<int>(displayStyle_));
}

}  // namespace SnapshotLib::Base
