#pragma once

#include <vtkActorCollection.h>
#include <vtkNew.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include "engine/viewer/display_connection.h"

namespace SnapshotLib::View {

// A render window with a white background and an orientation marker in its lower left corner.
class Window {
 public:
  // For a scene the left mouse button turns the camera; for a flat picture it pans.
  enum class Content { Scene, Picture };

  Window(Content content, int width, int height, int screenX, bool offScreen = false);

  vtkRenderer* renderer() const { return renderer_; }
  vtkRenderWindow* renderWindow() const { return window_; }

  void addActors(vtkActorCollection* actors);
  void render();
  void show(const char* title);
  // Returns when the window has been closed.
  void interact();

 private:
  DisplayConnection display_;
  vtkNew<vtkRenderer> renderer_;
  vtkNew<vtkRenderWindow> window_;
  vtkNew<vtkRenderWindowInteractor> interactor_;
  vtkNew<vtkOrientationMarkerWidget> marker_;
};

}  // namespace SnapshotLib::View
