/*
 * Collects faces in sets and turns them into solids or meshes. One flag allows adding a face only
 * between opening and closing a set, and building only outside one. A face without area is not
 * stored but marks the builder for good, and the fallback decides what that means.
 */
#include "platform/host/geometry/tessellated_shape_builder.h"

#include "platform/host/core/errors.h"

namespace Host {

void TessellatedShapeBuilder::OpenFaceSet(bool isSolid) {
  requireOpenSet(false);
  sets_.push_back({isSolid});
  setIsOpen_ = true;
}

void TessellatedShapeBuilder::AddFace(TessellatedFace face) {
  requireOpenSet(true);
  Face planar({Loop{std::move(face.Vertices)}}, face.MaterialId);
  if (planar.ComputeNormal().Length() > 0) {
    sets_.back().faces.push_back(std::move(planar));
  } else {
    hasInvalidData_ = true;
  }
}

void TessellatedShapeBuilder::CloseFaceSet() {
  requireOpenSet(true);
  setIsOpen_ = false;
}

TessellatedShapeResult TessellatedShapeBuilder::Build() const {
  requireOpenSet(false);
  TessellatedShapeResult result{{}, hasInvalidData_};
  // The fallback is read here and not when faces are added, so it may still be set after them.
  if (hasInvalidData_ && fallback_ == TessellatedShapeFallback::Abort) return result;
  for (const FaceSet& set : sets_) {
    if (set.isSolid || target_ == TessellatedShapeTarget::Solid) {
      result.GeometricalObjects.emplace_back(Solid{set.faces});
    } else {
      // Gives one mesh for each face, not one for the set.
      for (const Face& face : set.faces) result.GeometricalObjects.emplace_back(face.Triangulate());
    }
  }
  return result;
}

void TessellatedShapeBuilder::requireOpenSet(bool open) const {
  if (setIsOpen_ == open) return;
  throw InvalidOperationException(open ? "No face set is open" : "A face set is still open");
}

}  // namespace Host
