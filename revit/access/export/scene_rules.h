#pragma once

#include "platform/host/geometry/geometry_object.h"

// What the scene export and the add-in's own scene building agree on.
namespace Vantel::Revit {

// From the host's percentage.
inline int toAlpha(int transparency) { return static_cast<int>(255 - 2.55 * transparency); }

// Visits an element's objects, each instance replaced by its placed content. An instance within an
// instance is handed over unopened.
void forEachPlacedObject(const Host::GeometryElement& geometry, auto visit) {
  for (const Host::GeometryObject& object : geometry) {
    if (const auto* instance = std::get_if<Host::GeometryInstance>(&object)) {
      for (const Host::GeometryObject& placed : instance->GetInstanceGeometry()) visit(placed);
    } else {
      visit(object);
    }
  }
}

}  // namespace Vantel::Revit
