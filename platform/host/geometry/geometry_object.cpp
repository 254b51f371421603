/*
 * Places geometry by a transform and walks through it, whatever mix of solids, faces, curves,
 * meshes and nested instances it holds. Expanding an instance goes one level deep: an instance
 * inside it stays one, with the two placements combined. The walk expands these in turn by
 * recursion, so that visitors receive faces, curves and meshes already in place.
 */
#include "platform/host/geometry/geometry_object.h"

#include "platform/host/core/overloaded.h"

namespace Host {
namespace {

GeometryObject placed(const Face& face, const Transform& transform) {
  return face.transformed(transform);
}

GeometryObject placed(const Solid& solid, const Transform& transform) {
  Solid result;
  result.Faces.reserve(solid.Faces.size());
  for (const Face& face : solid.Faces) result.Faces.push_back(face.transformed(transform));
  return result;
}

GeometryObject placed(Mesh mesh, const Transform& transform) {
  for (XYZ& vertex : mesh.Vertices) vertex = transform.OfPoint(vertex);
  if (transform.Determinant() < 0) {
    // Swapping two corners restores the counter-clockwise order that a mirror image reverses.
    for (auto& triangle : mesh.Triangles) std::swap(triangle[1], triangle[2]);
  }
  return mesh;
}

GeometryObject placed(const GeometryInstance& instance, const Transform& transform) {
  // The instance's own placement applies to the content first, then the outer transform. The
  // content is copied as it stands.
  return GeometryInstance{transform * instance.placement, instance.content};
}

// An arc that would not stay circular becomes straight steps.
void appendPlaced(GeometryElement& result, const Curve& curve, const Transform& transform) {
  if (transform.IsConformal()) {
    result.emplace_back(curve.transformed(transform));
    return;
  }
  // Tessellated before the transform, while the arc is still circular. One curve can thus become
  // several, which is why this function appends instead of returning an object.
  const std::vector<XYZ> points = curve.Tessellate();
  for (size_t i = 1; i < points.size(); ++i) {
    Curve step(points[i - 1], points[i]);
    step.SetGraphicsStyleId(curve.GraphicsStyleId());
    result.emplace_back(step.transformed(transform));
  }
}

// Takes the kinds other than Curve, for which the overload above is the better match.
void appendPlaced(GeometryElement& result, const auto& item, const Transform& transform) {
  result.push_back(placed(item, transform));
}

template <class Item>
void report(const Item& item, const std::function<void(const Item&)>& callback) {
  // Visitors may leave out callbacks; calling an empty std::function would throw.
  if (callback) callback(item);
}

}  // namespace

GeometryElement GeometryInstance::GetInstanceGeometry() const {
  GeometryElement result;
  result.reserve(content.size());
  for (const GeometryObject& object : content) {
    std::visit([&](const auto& item) { appendPlaced(result, item, placement); }, object);
  }
  return result;
}

void walkGeometry(const GeometryElement& geometry, const GeometryVisitor& visitor) {
  // Solids have no callback of their own and are reported face by face.
  const Overloaded walk{[&](const Solid& solid) {
                          for (const Face& face : solid.Faces) report(face, visitor.face);
                        },
                        [&](const GeometryInstance& instance) {
                          // The expanded geometry is a temporary, so a callback must copy what it
                          // wants to keep beyond the call.
                          walkGeometry(instance.GetInstanceGeometry(), visitor);
                        },
                        [&](const Face& face) { report(face, visitor.face); },
                        [&](const Curve& curve) { report(curve, visitor.curve); },
                        [&](const Mesh& mesh) { report(mesh, visitor.mesh); }};
  for (const GeometryObject& object : geometry) std::visit(walk, object);
}

}  // namespace Host
