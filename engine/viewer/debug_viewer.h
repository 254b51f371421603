#pragma once

#include <vtkActorCollection.h>

#include "engine/viewer/actors.h"

namespace SnapshotLib::View {

// Collects polygon data to look at in a window. Copies share what has been collected.
class DebugViewer {
 public:
  void addActor(vtkPolyData* data, const Rgba& color);
  // Returns when the window has been closed. Throws std::runtime_error without a display.
  void show();

 private:
  vtkSmartPointer<vtkActorCollection> actors_;
};

}  // namespace SnapshotLib::View
