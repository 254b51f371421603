#pragma once

#include <vector>

#include "engine/depth_sort/object_data.h"
#include "model/base/view.h"

namespace SnapshotLib::Algorithm {

// The rays from the eye that meet a polygon in front of the camera.
class SightCone {
 public:
  SightCone(const Polygon3& polygon, const Vec3& eye, const Vec3& forward);

  // Whether a plane through the eye and an edge of either separates the two. They may touch it.
  bool isApartFrom(const SightCone& other) const {
    return excludes(other) || other.excludes(*this);
  }

 private:
  bool excludes(const SightCone& other) const;
  bool liesBelow(const Vec3& normal) const;

  std::vector<Vec3> corners_;  // Unit vectors.
  std::vector<Vec3> sides_;    // Unit normals of planes that bound the cone, pointing into it.
};

// Tells faces that cover one another from those that overlap only in the picture, where edges are
// chords and near points are merged.
class SightLines {
 public:
  // The faces and the view outlive this. Without a view, the picture has to be believed.
  SightLines(const std::vector<ObjectData>& faces, const Base::View* view);

  // Whether the two faces, named by their positions, lie in this order along any ray.
  bool confirm(int behind, int inFront);

 private:
  const std::vector<SightCone>& conesOf(int face);

  const std::vector<ObjectData>& faces_;
  const Base::ViewOrientation3D* orientation_;
  std::vector<std::vector<SightCone>> cones_;  // Of each face, once it has been asked about.
};

}  // namespace SnapshotLib::Algorithm
