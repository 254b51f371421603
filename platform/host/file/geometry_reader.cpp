#include "platform/host/file/geometry_reader.h"

#include <cmath>

namespace Host {
namespace {

XYZ readPoint(JsonValue point) {
  const auto [x, y, z] = readTriple(point, &JsonValue::toDouble);
  return {x, y, z};
}

size_t readIndex(JsonValue index, size_t count) {
  const int value = index.toInt();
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
  if (!std::isnormal(transform.Determinant())) instance.fail("the axes lie in one plane");
  return transform;
}

void readArcEdge(JsonValue arc, std::vector<Loop>& loops) {
  Loop& loop = loops[readIndex(arc["loop"], loops.size())];
  loop.arcs.push_back({readIndex(arc["edge"], loop.corners.size()), readPoint(arc["through"])});
}

class GeometryReader {
 public:
  explicit GeometryReader(const Document& document) : document_(document) {}

  std::optional<GeometryElement> geometry(JsonValue holder) const {
    const auto solids = holder.find("solids");
    const auto others = holder.find("geometry");
    if (!solids && !others) return std::nullopt;
    GeometryElement objects;
    if (solids) solids->forEachItem([&](JsonValue item) { objects.emplace_back(solid(item)); });
    if (others) others->forEachItem([&](JsonValue item) { objects.push_back(object(item)); });
    return objects;
  }

 private:
  GeometryObject object(JsonValue item) const {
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
        value["loops"].mapItems([](JsonValue loop) { return Loop{loop.mapItems(readPoint)}; });
    if (const auto arcs = value.find("arcs")) {
      arcs->forEachItem([&](JsonValue arc) { readArcEdge(arc, loops); });
    }
    return Face(std::move(loops), link<Material>(value, "material"));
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
    Mesh result{value["vertices"].mapItems(readPoint), {}, link<Material>(value, "material")};
    result.Triangles = value["triangles"].mapItems([&](JsonValue triangle) {
      triangle.forEachItem([&](JsonValue corner) { readIndex(corner, result.Vertices.size()); });
      return readTriple(triangle, &JsonValue::toInt);
    });
    return result;
  }

  GeometryInstance instance(JsonValue value) const {
    return {readTransform(value), geometry(value).value_or(GeometryElement())};
  }

  // The id under an optional key, which is named after the class of the element it must lead to.
  template <class Class>
  ElementId link(JsonValue holder, std::string_view key) const {
    const auto value = holder.find(key);
    if (!value) return ElementId::InvalidElementId;
    const ElementId id(value->toInt());
    if (!document_.GetElement<Class>(id)) value->fail("no " + std::string(key) + " has this id");
    return id;
  }

  const Document& document_;
};

}  // namespace

std::optional<GeometryElement> readGeometry(JsonValue holder, const Document& document) {
  return GeometryReader(document).geometry(holder);
}

}  // namespace Host
