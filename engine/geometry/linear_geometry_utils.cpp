/*
 * Offers the engine's vector geometry to callers that hold coordinates as plain lists. Most
 * functions convert their arguments to Vec2 or Vec3, compute there and convert back, so both
 * interfaces share the same arithmetic. The size checks merely print; it is the conversion that
 * stops a list that is too short, while surplus components are ignored. The change of axes at the
 * end goes through MatrixUtils instead.
 */
#include "engine/geometry/linear_geometry_utils.h"

#include <iostream>

#include "engine/geometry/matrix_utils.h"

namespace SnapshotLib::Utils {
namespace {

template <typename... Vectors>
bool haveSize(size_t size, const Vectors&... vectors) {
  return ((vectors.size() == size) && ...);
}

}  // namespace

Coordinates LinearGeometryUtils::getVector3D(const Coordinates& from, const Coordinates& to) {
  if (!haveSize(3, from, to)) std::cout << "point in arguments has a size not equal to 3\n";
  return toCoordinates(toVec3(to) - toVec3(from));
}

Coordinates LinearGeometryUtils::getVector2D(const Coordinates& from, const Coordinates& to) {
  if (!haveSize(2, from, to)) std::cout << "point in arguments has a size not equal to 2\n";
  return toCoordinates(toVec2(to) - toVec2(from));
}

double LinearGeometryUtils::getVectorLenght3D(const Coordinates& v) { return length(toVec3(v)); }

double LinearGeometryUtils::getVectorLenght2D(const Coordinates& v) { return length(toVec2(v)); }

double LinearGeometryUtils::getDistance(const Coordinates& a, const Coordinates& b) {
  if (haveSize(2, a, b)) return length(toVec2(b) - toVec2(a));
  if (haveSize(3, a, b)) return length(toVec3(b) - toVec3(a));
  std::cout << "point in arguments has a size not equal to 2 or 3\n";
  return -1;
}

// The first vector sets the number of terms. With a = {1, 2} and b = {3, 4, 5} the result is 11
// and the 5 is ignored; with the two swapped, component throws at the third term.
double LinearGeometryUtils::getDotProduct(const Coordinates& a, const Coordinates& b) {
  if (a.size() != b.size()) std::cout << "vectors in arguments have different sizes\n";
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += a[i] * component(b, i);
  return sum;
}

Coordinates LinearGeometryUtils::getCrossProduct(const Coordinates& a, const Coordinates& b) {
  return toCoordinates(cross(toVec3(a), toVec3(b)));
}

Coordinates LinearGeometryUtils::getNormalizedVector3D(const Coordinates& v) {
  const Vec3 unit = normalized(toVec3(v));
  // A result of length 0 means there was no direction to scale, so the caller's own list goes
  // back, including any components past the third.
  return length(unit) == 0 ? v : toCoordinates(unit);
}

double LinearGeometryUtils::getAngleBetweenVectorsInDegrees(const Coordinates& a,
                                                            const Coordinates& b, int digits) {
  return angleInDegrees(toVec3(a), toVec3(b), digits);
}

double LinearGeometryUtils::roundD(double value, int digits) {
  return roundToDecimals(value, digits);
}

double LinearGeometryUtils::toDegrees(double radians) { return radians * kDegreesPerRadian; }

double LinearGeometryUtils::toRadians(double degrees) { return degrees * kPi / 180.0; }

Coordinates LinearGeometryUtils::getPolygonNormal3D(const Polygon& polygon) {
  if (polygon.size() < 3) return {0, 0, 0};
  return getNormalizedVector3D(
      getCrossProduct(getVector3D(polygon[0], polygon[1]), getVector3D(polygon[1], polygon[2])));
}

Coordinates LinearGeometryUtils::getPolygonNormalReversed3D(const Polygon& polygon) {
  if (polygon.size() < 3) return {0, 0, 0};
  // Turning the points round flips the sign: (0,0,0), (1,0,0), (1,1,0) give (0,0,-1) here and
  // (0,0,1) above. The operands then match those of reversedNormal, down to their order.
  return getPolygonNormal3D({polygon[2], polygon[1], polygon[0]});
}

Coordinates LinearGeometryUtils::intersectLineAndPlane(const Coordinates& normal,
                                                       const Coordinates& planePoint,
                                                       const Coordinates& linePoint,
                                                       const Coordinates& direction) {
  if (!haveSize(3, normal, planePoint, linePoint, direction)) {
    std::cout << "point or vector in arguments has a size not equal to 3\n";
  }
  // Neither normal nor direction needs unit length, since both scales cancel in the quotient. From
  // (0,0,4) along (0,0,-1) to the plane z = 0 with normal (0,0,2), the factor is -8 / -2 = 4,
  // which ends at the origin.
  return toCoordinates(
      meetPlane(toVec3(normal), toVec3(planePoint), toVec3(linePoint), toVec3(direction)));
}

Coordinates LinearGeometryUtils::getPointTransformedBack3D(const Coordinates& point,
                                                           const Coordinates& a,
                                                           const Coordinates& b) {
  // One point goes in and one comes out, even if empty, so front() has an element to return.
  return getPolygonTransformedBack3D({point}, a, b).front();
}

LinearGeometryUtils::Polygon LinearGeometryUtils::getPolygonTransformedBack3D(
    const Polygon& polygon, const Coordinates& a, const Coordinates& b) {
  // Transposing puts the axes into columns, so that a row vector times the matrix yields its dot
  // products with them. For unit vectors at right angles the determinant is 1, and dividing by it
  // changes nothing beyond rounding. With a = (1,0,0) and b = (0,1,0) the middle axis is (0,0,-1),
  // and the point (2,3,4) becomes (2,-4,3).
  const Matrix axes = {a, getNormalizedVector3D(getCrossProduct(b, a)), b};
  const Matrix toAxes = MatrixUtils::getReversedMatrix3(MatrixUtils::getTransposedMatrix3(axes));
  Polygon transformed;
  for (const Coordinates& point : polygon) {
    transformed.push_back(MatrixUtils::multiplyVector3OnMatrix3(point, toAxes));
  }
  return transformed;
}

}  // namespace SnapshotLib::Utils
