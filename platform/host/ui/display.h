#pragma once

#include <functional>
#include <optional>

#include "platform/host/document/document.h"

// What a host program needs to draw a view and to pick in it, all in model coordinates.
namespace Host {

struct SurfaceLook {
  Color color;
  int transparency;  // 0 to 100
};

struct LineLook {
  Color color;
  int weight;  // 1 to 16
};

// Callbacks that are left empty are skipped. What they are handed lives only during the call.
struct DisplayVisitor {
  // Face::Triangulate gives the triangles, and Face::Reference what pickOnFace takes.
  std::function<void(const Face&, const SurfaceLook&)> face = {};
  std::function<void(const Mesh&, const SurfaceLook&)> mesh = {};
  std::function<void(const Curve&, const LineLook&)> curve = {};
};

// Visits all that the view shows, as its overrides, the materials and the styles colour it.
void walkView(const View& view, const DisplayVisitor& visitor);

// A pick of the nearest point on the nearest face that the view shows; nothing when it shows none.
// Meshes and curves cannot be picked.
std::optional<Reference> pickNearestFace(const View& view, const XYZ& point);

// A pick of the point of this face that is nearest to `point`; nothing when the face is gone.
std::optional<Reference> pickOnFace(const Document& document, const Reference& face,
                                    const XYZ& point);

}  // namespace Host
