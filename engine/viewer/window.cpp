/*
 * Connects a renderer, a render window, an interactor and an orientation marker, and drives them
 * together. The constructor draws nothing: actors are added next, then render or show draws them,
 * and interact runs the event loop and closes the window.
 */
#include "engine/viewer/window.h"

#include <vtkAxesActor.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkObjectFactory.h>

namespace SnapshotLib::View {
namespace {

class customMouseInteractorStyle : public vtkInteractorStyleTrackballCamera {
 public:
  static customMouseInteractorStyle* New() { VTK_STANDARD_NEW_BODY(customMouseInteractorStyle); }

  // The inherited middle button handler starts panning. The inherited release handler of the left
  // button ends whichever motion is running, so it needs no override.
  void OnLeftButtonDown() override { Superclass::OnMiddleButtonDown(); }
  void OnMiddleButtonDown() override { Superclass::OnMiddleButtonDown(); }
  void OnRightButtonDown() override { Superclass::OnRightButtonDown(); }

  vtkTypeMacro(customMouseInteractorStyle, vtkInteractorStyleTrackballCamera)
};

}  // namespace

Window::Window(Content content, int width, int height, int screenX, bool offScreen) {
  renderer_->SetBackground(1, 1, 1);
  window_->SetOffScreenRendering(offScreen);
  window_->SetSize(width, height);
  window_->SetPosition(screenX, 0);
  window_->AddRenderer(renderer_);

  interactor_->SetRenderWindow(window_);
  if (content == Content::Scene) {
    interactor_->SetInteractorStyle(vtkNew<vtkInteractorStyleTrackballCamera>());
  } else {
    interactor_->SetInteractorStyle(vtkNew<customMouseInteractorStyle>());
  }

  marker_->SetOutlineColor(0.93, 0.57, 0.13);
  marker_->SetOrientationMarker(vtkNew<vtkAxesActor>());
  marker_->SetInteractor(interactor_);
  // These are fractions of the window: the marker gets 300 by 50 pixels in a scene window of 600
  // by 500, and 60 by 50 in a picture of that size.
  marker_->SetViewport(0, 0, content == Content::Scene ? 0.5 : 0.1, 0.1);
}

void Window::addActors(vtkActorCollection* actors) {
  if (!actors) return;
  actors->InitTraversal();
  while (vtkActor* actor = actors->GetNextActor()) renderer_->AddActor(actor);
}

void Window::render() {
  // The widget can be enabled only once it has its interactor, which the constructor sets.
  marker_->EnabledOn();
  marker_->InteractiveOn();
  window_->Render();
}

void Window::show(const char* title) {
  render();
  window_->SetWindowName(title);
}

void Window::interact() {
  interactor_->Start();
  window_->Finalize();
}

}  // namespace SnapshotLib::View
