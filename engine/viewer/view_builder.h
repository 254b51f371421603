#pragma once

#include <vtkActorCollection.h>
#include <vtkSmartPointer.h>

#include "model/scene/scene.h"
#include "model/shot/shot.h"

namespace SnapshotLib::View {

// Without a list of brushes or pens, and for the number -1, an actor is black and opaque with lines
// one pixel wide. Any other number outside its list throws std::out_of_range.
class ViewBuilder {
 public:
  // For each object one actor per brush, then one for its outlines.
  static vtkSmartPointer<vtkActorCollection> createSceneView(Scene::Scene3D* scene);
  // One actor per brush, then one per pen. Later regions lie on higher layers.
  static vtkSmartPointer<vtkActorCollection> createShotView(Shot::Shot2d* shot);
};

}  // namespace SnapshotLib::View
