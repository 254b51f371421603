#include "apps/host/window/camera_moves.h"

#include <vtkCamera.h>
#include <vtkMath.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>

#include "platform/host/geometry/xyz.h"

namespace app {
namespace {

constexpr Host::XYZ kUp{0, 0, 1};
constexpr double kDegreesPerViewHeight = 200;
// Short of the vertical, where "up" would lose its meaning.
constexpr double kSteepestDegrees = 89;
constexpr double kZoomPerStep = 1.15;

Host::XYZ toXyz(const double* values) { return {values[0], values[1], values[2]}; }

}  // namespace

void frameModel(vtkRenderer& renderer) {
  vtkCamera& camera = *renderer.GetActiveCamera();
  camera.SetFocalPoint(0, 0, 0);
  camera.SetPosition(-0.25, -1, 1.05);
  camera.SetViewUp(kUp.X, kUp.Y, kUp.Z);
  renderer.ResetCamera();
  // That fits a sphere around the model, which buildings on their ground leave half empty.
  zoom(renderer, 1);
}

void orbit(vtkRenderer& renderer, QPointF drag) {
  vtkCamera& camera = *renderer.GetActiveCamera();
  const double altitude = vtkMath::DegreesFromRadians(std::asin(camera.GetViewPlaneNormal()[2]));
  const double wanted = altitude + drag.y() * kDegreesPerViewHeight;
  camera.Azimuth(-drag.x() * kDegreesPerViewHeight);
  camera.Elevation(std::clamp(wanted, -kSteepestDegrees, kSteepestDegrees) - altitude);
}

// What lies as far away as the focal point follows the pointer.
void pan(vtkRenderer& renderer, QPointF drag) {
  vtkCamera& camera = *renderer.GetActiveCamera();
  const Host::XYZ forward = toXyz(camera.GetDirectionOfProjection());
  const Host::XYZ right = forward.Cross(kUp).Normalized();
  const double viewHeight =
      2 * camera.GetDistance() * std::tan(vtkMath::RadiansFromDegrees(camera.GetViewAngle() / 2));
  const Host::XYZ shift = viewHeight * (drag.y() * right.Cross(forward) - drag.x() * right);
  const Host::XYZ focus = toXyz(camera.GetFocalPoint()) + shift;
  const Host::XYZ eye = toXyz(camera.GetPosition()) + shift;
  camera.SetFocalPoint(focus.X, focus.Y, focus.Z);
  camera.SetPosition(eye.X, eye.Y, eye.Z);
}

void zoom(vtkRenderer& renderer, double steps) {
  renderer.GetActiveCamera()->Dolly(std::pow(kZoomPerStep, steps));
}

}  // namespace app
