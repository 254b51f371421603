/*
 * Turns the JSON of an element or an instance into a GeometryElement. The reader works its way
 * down from objects through solids, faces and loops to points, and makes a new reader for the
 * content of each instance. Each reader carries the placement summed up so far, which serves only
 * to check how far face points lie from the model's origin; the points themselves stay in the
 * coordinates of the file.
 */
#include "platform/host/file/geometry_reader.h"

#include <algorithm>
#include <cmath>

namespace Host {
namespace {

// In feet, along each axis. Further out, a double is too coarse to tell what a shot has to.
constexpr double kFarthestFacePoint = 1e9;

XYZ readPoint(JsonValue point) {
  const auto [x, y, z] = readTriple(point, &JsonValue::toDouble);
  return {x, y, z};
}

size_t readIndex(JsonValue index, size_t count) {
  const int value = index.toInt();
  // With a count of 4, the positions 0 to 3 pass; with 0, none does. The negative test comes first
  // because the cast would turn -1 into a huge number.
  if (value < 0 || static_cast<size_t>(value) >= count) {
    index.fail("expected a position from 0 to below " + std::to_string(count));
  }
  return static_cast<size_t>(value);
}

Transform readTransform(JsonValue instance) {
  Transform transform;
  if (const auto origin = instance.find("origin")) transform.Origin = readPoint(*origin);
  if (const auto axis = instance.find("x")) transform.AxisX = readPoint(*axis);
  if (const auto axis = instance.find("y")) transform.AxisY = readPoint(*axis);
  if (const auto axis = instance.find("z")) transform.AxisZ = readPoint(*axis);
  // The determinant is zero when the axes span no volume, as when x and y are both (1, 0, 0).
  // isnormal also rejects subnormal, infinite and NaN values, but lets a negative determinant
  // pass, so mirrored axes are allowed.
  if (!std::isnormal(transform.Determinant())) instance.fail("the axes lie in one plane");
  return transform;
}

class GeometryReader {
 public:
  // `placement` leads from the coordinates that are read to those of the model.
  GeometryReader(const Document& document, const Transform& placement)
      : document_(document), placement_(placement) {}

  std::optional<GeometryElement> geometry(JsonValue holder) const {
    const auto solids = holder.find("solids");
    const auto others = holder.find("geometry");
    // Nothing is returned only when both keys are missing; an empty list gives an empty geometry.
    if (!solids && !others) return std::nullopt;
    GeometryElement objects;
    if (solids) solids->forEachItem([&](JsonValue item) { objects.emplace_back(solid(item)); });
    if (others) others->forEachItem([&](JsonValue item) { objects.push_back(object(item)); });
    return objects;
  }

 private:
  GeometryObject object(JsonValue item) const {
    const auto has = [&](const char* kind) { return item.find(kind).has_value(); };
    // Each test counts as 0 or 1. An item with "solid" and "curve" adds up to 2 and fails here,
    // where the chain below would take the solid and silently drop the curve.
    if (has("solid") + has("face") + has("curve") + has("mesh") + has("instance") > 1) {
      item.fail("expected one kind of geometry, not several");
    }
    if (const auto value = item.find("solid")) return solid(*value);
    if (const auto value = item.find("face")) return face(*value);
    if (const auto value = item.find("curve")) return curve(*value);
    if (const auto value = item.find("mesh")) return mesh(*value);
    if (const auto value = item.find("instance")) return instance(*value);
    item.fail(R"(expected a "solid", "face", "curve", "mesh" or "instance")");
  }

  Solid solid(JsonValue value) const {
    return {value["faces"].mapItems([this](JsonValue item) { return face(item); })};
  }

  Face face(JsonValue value) const {
    std::vector<Loop> loops =
        value["loops"].mapItems([this](JsonValue item) { return loop(item); });
    // Arcs name their loop and edge by position, so the loops must be complete before the arcs are
    // read.
    if (const auto arcs = value.find("arcs")) {
      arcs->forEachItem([&](JsonValue arc) { readArcEdge(arc, loops); });
    }
    return Face(std::move(loops), link<Material>(value, "material"));
  }

  Loop loop(JsonValue value) const {
    return {value.mapItems([this](JsonValue item) { return facePoint(item); })};
  }

  // An edge has one shape, so a second entry for it could only be lost when the file is saved.
  void readArcEdge(JsonValue arc, std::vector<Loop>& loops) const {
    Loop& loop = loops[readIndex(arc["loop"], loops.size())];
    // Edges are numbered like corners: a loop with 4 corners has the edges 0 to 3.
    const size_t edge = readIndex(arc["edge"], loop.corners.size());
    if (std::ranges::any_of(loop.arcs,
                            [&](const Loop::ArcEdge& held) { return held.edge == edge; })) {
      arc.fail("the edge is repeated");
    }
    loop.arcs.push_back({edge, facePoint(arc["through"])});
  }

  XYZ facePoint(JsonValue value) const {
    const XYZ point = readPoint(value);
    // Tests the placed point but returns the one that was read. In an instance moved by 6e8 along
    // x, a point at x = 6e8 lands at 1.2e9 and fails, though both numbers are within the bound.
    if (!placement_.OfPoint(point).IsAlmostEqualTo({}, kFarthestFacePoint)) {
      value.fail("the point lies more than 1e9 feet from the model's origin");
    }
    return point;
  }

  Curve curve(JsonValue value) const {
    const XYZ start = readPoint(value["start"]);
    const XYZ end = readPoint(value["end"]);
    const auto through = value.find("through");
    Curve result = value.blame([&] {
      return through ? Arc::Create(start, end, readPoint(*through)) : Line::CreateBound(start, end);
    });
    result.SetGraphicsStyleId(link<GraphicsStyle>(value, "style"));
    return result;
  }

  Mesh mesh(JsonValue value) const {
    // The vertices come first, because the corners of the triangles are checked against their
    // count.
    Mesh result{value["vertices"].mapItems(readPoint), {}, link<Material>(value, "material")};
    result.Triangles = value["triangles"].mapItems([&](JsonValue triangle) {
      // This pass only checks the positions and drops the results. readTriple then requires
      // exactly three of them and reads them as int.
      triangle.forEachItem([&](JsonValue corner) { readIndex(corner, result.Vertices.size()); });
      return readTriple(triangle, &JsonValue::toInt);
    });
    return result;
  }

  GeometryInstance instance(JsonValue value) const {
    const Transform transform = readTransform(value);
    // The order of the product matters: a point goes through the instance's own transform first
    // and then through the placement around it.
    const GeometryReader inner(document_, placement_ * transform);
    return {transform, inner.geometry(value).value_or(GeometryElement())};
  }

  // The id under an optional key, which is named after the class of the element it must lead to.
  template <class Class>
  ElementId link(JsonValue holder, std::string_view key) const {
    const auto value = holder.find(key);
    if (!value) return ElementId::InvalidElementId;
    const ElementId id(value->toInt());
    // The class counts as well as the id, so the id of a style under "material" fails. A missing
    // key is no error and gives the invalid id.
    if (!document_.GetElement<Class>(id)) value->fail("no " + std::string(key) + " has this id");
    return id;
  }

  const Document& document_;
  Transform placement_;
};

}  // namespace

std::optional<GeometryElement> readGeometry(JsonValue holder, const Document& document) {
  // The outermost geometry is in model coordinates already, so it starts from the default
  // transform.
  return GeometryReader(document, {}).geometry(holder);
}

}  // namespace Host
