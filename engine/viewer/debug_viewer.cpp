/*
 * Gathers coloured actors and shows them in a window of 800 by 600.
 */
#include "engine/viewer/debug_viewer.h"

#include "engine/viewer/window.h"

namespace SnapshotLib::View {

void DebugViewer::addActor(vtkPolyData* data, const Rgba& color) {
  // Made on the first call, so copies taken before it share nothing.
  if (!actors_) actors_ = vtkSmartPointer<vtkActorCollection>::New();
  actors_->AddItem(makeActor(data, color));
}

void DebugViewer::show() {
  Window window(Window::Content::Scene, 800, 600, 0);
  window.addActors(actors_);
  window.renderer()->ResetCamera();
  window.show("Debug Window");
  window.interact();
}

}  // namespace SnapshotLib::View
