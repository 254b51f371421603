#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "platform/host/geometry/face.h"

namespace Host {

// It need not be closed.
struct Solid {
  std::vector<Face> Faces;
};

struct GeometryInstance;

// Tell the kinds apart with std::get_if or std::visit.
using GeometryObject = std::variant<Solid, GeometryInstance, Face, Curve, Mesh>;
using GeometryElement = std::vector<GeometryObject>;

// Geometry in coordinates of its own, placed by a transform. It may hold further instances.
struct GeometryInstance {
  Transform placement;
  GeometryElement content;

  // A placed copy of the content: in model coordinates, when this instance came from an element or
  // from the instance geometry of another.
  GeometryElement GetInstanceGeometry() const;
};

// How an element's geometry is asked for. References cost this host nothing, so its faces have
// them either way.
struct Options {
  bool ComputeReferences = false;
};

// Callbacks that are left empty are skipped.
struct GeometryVisitor {
  std::function<void(const Face&)> face = {};
  std::function<void(const Mesh&)> mesh = {};
  std::function<void(const Curve&)> curve = {};
};

// Visits everything in order, through solids and instances of any depth, in model coordinates. What
// a callback is handed lives only during the call.
void walkGeometry(const GeometryElement& geometry, const GeometryVisitor& visitor);

}  // namespace Host
