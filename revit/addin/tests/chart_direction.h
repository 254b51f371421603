#pragma once

#include <numbers>

#include "model/geometry/point.h"
#include "platform/host/geometry/xyz.h"

namespace Vantel::Revit::Wendrel {

// A unit vector, with z towards the zenith.
inline Host::XYZ directionOfChartPoint(const SnapshotLib::Geometry::Point2d& point) {
  const Host::XYZ outward{point.getX(), point.getY(), 0};
  const double zenithAngle = outward.Length() * std::numbers::pi / 2;
  return outward.Normalized() * std::sin(zenithAngle) + Host::XYZ{0, 0, std::cos(zenithAngle)};
}

}  // namespace Vantel::Revit::Wendrel
