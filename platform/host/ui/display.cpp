/*
 * Feeds the faces, meshes and curves of a view's elements to a visitor, each with the colour it is
 * drawn in. walkView pairs every collected element with the view's overrides for it, and display
 * works out the look piece by piece. pickNearestFace is itself such a visitor, so it chooses among
 * the same faces that a drawing through walkView receives. pickOnFace needs no walk, as its
 * reference already names the element and the face.
 */
#include "platform/host/ui/display.h"

#include <limits>

#include "platform/host/document/collector.h"

namespace Host {
namespace {

// The looks of one element in one view.
struct Looks {
  const Document& document;
  OverrideGraphicSettings overrides;

  // An override colour wins and brings its own transparency, so the material is not even looked
  // up; a missing material gives the opaque default.
  SurfaceLook ofSurface(ElementId materialId) const {
    if (overrides.SurfaceForegroundPatternColor) {
      return {*overrides.SurfaceForegroundPatternColor, overrides.Transparency};
    }
    const auto material = document.GetElement<Material>(materialId);
    if (!material) return {Material::kDefaultColor, 0};
    return {material->Color(), material->Transparency()};
  }

  LineLook ofLine(ElementId styleId) const {
    if (overrides.ProjectionLineColor) {
      return {*overrides.ProjectionLineColor, overrides.ProjectionLineWeight};
    }
    const auto style = document.GetElement<GraphicsStyle>(styleId);
    if (!style) return {Color(), 1};
    return {style->LineColor(), style->LineWeight()};
  }
};

void display(const GeometryElement& geometry, const Looks& looks, const DisplayVisitor& visitor) {
  const auto showFace = [&](const Face& face) {
    // Calling an empty std::function would throw, and the test also saves looking up a material
    // that nobody asked for.
    if (visitor.face) visitor.face(face, looks.ofSurface(face.MaterialElementId()));
  };
  const auto showMesh = [&](const Mesh& mesh) {
    if (visitor.mesh) visitor.mesh(mesh, looks.ofSurface(mesh.MaterialElementId));
  };
  const auto showCurve = [&](const Curve& curve) {
    if (visitor.curve) visitor.curve(curve, looks.ofLine(curve.GraphicsStyleId()));
  };
  walkGeometry(geometry, {showFace, showMesh, showCurve});
}

}  // namespace

void walkView(const View& view, const DisplayVisitor& visitor) {
  const Document& document = view.Document();
  for (const auto& element : FilteredElementCollector(document, view.Id()).ToElements()) {
    if (const auto geometry = element->GetGeometry()) {
      display(*geometry, {document, view.GetElementOverrides(element->Id())}, visitor);
    }
  }
}

std::optional<Reference> pickNearestFace(const View& view, const XYZ& point) {
  std::optional<Reference> nearest;
  double nearestDistance = std::numeric_limits<double>::infinity();
  const auto tryFace = [&](const Face& face, const SurfaceLook&) {
    const std::optional<Reference> pick = face.pickNearest(point);
    // The infinite start lets the first pick in. On a tie the earlier face stays: distances 5, 3
    // and 3 give the second face.
    if (pick && pick->GlobalPoint.DistanceTo(point) < nearestDistance) {
      nearest = pick;
      nearestDistance = pick->GlobalPoint.DistanceTo(point);
    }
  };
  walkView(view, {.face = tryFace});
  return nearest;
}

std::optional<Reference> pickOnFace(const Document& document, const Reference& face,
                                    const XYZ& point) {
  const auto element = document.GetElement(face.ElementId);
  if (!element) return std::nullopt;
  const std::optional<Face> placed = element->GetGeometryObjectFromReference(face);
  return placed ? placed->pickNearest(point) : std::nullopt;
}

}  // namespace Host
