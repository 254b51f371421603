#pragma once

#include <vector>

#include "engine/geometry/vec.h"

namespace SnapshotLib::Utils {

// Geometry on plain lists of coordinates. An argument of the wrong size is reported on standard
// output and the function goes on; reading a missing component throws std::out_of_range.
class LinearGeometryUtils {
 public:
  using Polygon = std::vector<Coordinates>;

  static Coordinates getVector3D(const Coordinates& from, const Coordinates& to);
  static Coordinates getVector2D(const Coordinates& from, const Coordinates& to);
  static double getVectorLenght3D(const Coordinates& v);
  static double getVectorLenght2D(const Coordinates& v);
  // -1 unless both points have 2 components or both have 3.
  static double getDistance(const Coordinates& a, const Coordinates& b);
  static double getDotProduct(const Coordinates& a, const Coordinates& b);
  static Coordinates getCrossProduct(const Coordinates& a, const Coordinates& b);
  // The zero vector is reported and comes back unchanged.
  static Coordinates getNormalizedVector3D(const Coordinates& v);

  // Rounded like roundD; 0 when either vector has no length.
  static double getAngleBetweenVectorsInDegrees(const Coordinates& a, const Coordinates& b,
                                                int digits);
  // To at most 6 decimals, halves away from zero. Unchanged when digits is 0 or less.
  static double roundD(double value, int digits);
  static double toDegrees(double radians);
  static double toRadians(double degrees);

  // From the first three points, by the right-hand rule and against it.
  static Coordinates getPolygonNormal3D(const Polygon& polygon);
  static Coordinates getPolygonNormalReversed3D(const Polygon& polygon);
  // Not finite when the line runs along the plane.
  static Coordinates intersectLineAndPlane(const Coordinates& normal, const Coordinates& planePoint,
                                           const Coordinates& linePoint,
                                           const Coordinates& direction);

  // The coordinates along a, b x a and b, which are unit vectors at right angles. A point comes
  // back empty when a and b span no plane.
  static Coordinates getPointTransformedBack3D(const Coordinates& point, const Coordinates& a,
                                               const Coordinates& b);
  static Polygon getPolygonTransformedBack3D(const Polygon& polygon, const Coordinates& a,
                                             const Coordinates& b);
};

}  // namespace SnapshotLib::Utils
