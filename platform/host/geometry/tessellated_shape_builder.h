#pragma once

#include <vector>

#include "platform/host/geometry/geometry_object.h"

namespace Host {

struct TessellatedFace {
  std::vector<XYZ> Vertices;
  ElementId MaterialId;
};

// What to build: solids from all face sets, or solids from the closed ones and meshes from the
// rest.
enum class TessellatedShapeTarget { Solid = 0, AnyGeometry = 1 };
// What a face without area does: it spoils the whole result, or it is left out.
enum class TessellatedShapeFallback { Abort = 0, KeepValidFaces = 2 };

struct TessellatedShapeResult {
  GeometryElement GeometricalObjects;
  // A face had no area.
  bool HasInvalidData = false;
};

// Faces are added between opening and closing a set; any other order of calls throws
// InvalidOperationException.
class TessellatedShapeBuilder {
 public:
  void OpenFaceSet(bool isSolid);
  void AddFace(TessellatedFace face);
  void CloseFaceSet();
  void SetTarget(TessellatedShapeTarget target) { target_ = target; }
  void SetFallback(TessellatedShapeFallback fallback) { fallback_ = fallback; }
  TessellatedShapeResult Build() const;

 private:
  struct FaceSet {
    bool isSolid;
    std::vector<Face> faces = {};
  };

  void requireOpenSet(bool open) const;

  std::vector<FaceSet> sets_;
  bool setIsOpen_ = false;
  bool hasInvalidData_ = false;
  TessellatedShapeTarget target_ = TessellatedShapeTarget::AnyGeometry;
  TessellatedShapeFallback fallback_ = TessellatedShapeFallback::Abort;
};

}  // namespace Host
