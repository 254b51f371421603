#pragma once

#include <vtkActor.h>
#include <vtkSmartPointer.h>

#include <optional>
#include <vector>

#include "platform/host/document/view.h"

class vtkRenderer;

namespace app {

// Draws what a view shows, with a handful of actors however large the model is.
class ModelActors {
 public:
  // The faces are built anew only when they changed, so a new marker is cheap on a large model.
  void update(const Host::View& view, vtkRenderer& renderer);

  // The face and the point under a pixel, counted from the bottom left. Markers are seen through.
  std::optional<Host::Reference> pick(vtkRenderer& renderer, double x, double y) const;

 private:
  struct FaceActor {
    vtkSmartPointer<vtkActor> actor;
    std::vector<Host::Reference> faceOfTriangle;
  };

  void buildFaces(const Host::View& view, vtkRenderer& renderer);
  void buildMarks(const Host::View& view, vtkRenderer& renderer);

  std::optional<size_t> facesFingerprint_;
  std::vector<FaceActor> faces_;
  std::vector<vtkSmartPointer<vtkActor>> marks_;
};

}  // namespace app
