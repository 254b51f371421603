#pragma once

#include <optional>
#include <span>

#include "revit/addin/sight/triangles.h"

namespace Vantel::Revit::Wendrel {

// Camera space has its origin at the eye, the shot's x and y, and z ahead. It is left-handed.
struct Camera {
  Host::XYZ eye;
  Host::XYZ right;
  Host::XYZ up;
  Host::XYZ ahead;

  // Nothing when a direction is zero or not finite, or when the two run along one line.
  static std::optional<Camera> facing(const Host::XYZ& direction, const Host::XYZ& viewUp);

  // Of a point in camera space. What lies in the eye's plane or behind it is cut away.
  static bool isAhead(const Host::XYZ& point) { return point.Z > 0; }
};

// Over `size` steradians, one thing has to be painted after another.
struct Overlap {
  int front;
  int back;
  double size;
};

// Leaves one overlap for each pair, sorted by front and then by back.
void addUp(std::vector<Overlap>& overlaps);

// What is seen from an eye. Triangles are known by their positions in `triangles`.
struct Sight {
  // All that reach ahead of the eye, in camera space and in the scene's order. Each is the twin
  // whose normal points away from the eye, which is the one that the engine takes.
  std::vector<Triangle> triangles;
  // By triangle: about the least depth at which it shows. Infinite only when opaque triangles cover
  // all of it.
  std::vector<double> seenFrom;
  // Among those that show: each against the nearest opaque triangle and against the nearest pane,
  // wherever it meets them.
  std::vector<Overlap> overlaps;

  bool shows(int triangle) const { return seenFrom[triangle] < INFINITY; }
};

// Takes the result of `trianglesOf`, and reports its progress as the engine does.
Sight look(std::span<const Triangle> sceneTriangles, const Camera& camera);

}  // namespace Vantel::Revit::Wendrel
