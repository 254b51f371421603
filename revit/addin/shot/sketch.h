#pragma once

#include <memory>

#include "model/shot/shot.h"
#include "revit/addin/sight/triangles.h"

namespace Vantel::Revit::Wendrel {

// The engine's shot of some of a scene's triangles.
struct Sketch {
  // It has all objects of the scene, and borrows the scene's brushes and pens.
  std::unique_ptr<SnapshotLib::Shot::Shot2d> shot;
  // The triangles that the engine kept, from back to front.
  std::vector<int> order;
};

// `chosen` are rising positions in `triangles`. The eye stays where the view has it. Throws when no
// shot can be made.
Sketch makeSketch(const SnapshotLib::Scene::Scene3D& scene, const std::vector<Triangle>& triangles,
                  const std::vector<int>& chosen, SnapshotLib::Base::View& view);

}  // namespace Vantel::Revit::Wendrel
