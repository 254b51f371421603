#pragma once

#include "revit/access/shotpoints/shotpoint_creation_options.h"

namespace Vantel::Revit::OmbrixAPI {

// Three axes, an arrow head and a circular or rectangular frame, in the styles that
// CustomGraphicsStyles last found. Throws Host::ArgumentException when the direction and the
// view-up span no frame.
Host::GeometryElement markerShape(const ShotpointCreationOptions& options);

}  // namespace Vantel::Revit::OmbrixAPI
