/*
 * Turns a document into JSON text. writeDocument collects the elements by class, and a converter
 * for each list makes a small JSON tree of one item, whose text FileText appends before the next
 * is made. The lists come in the order in which reading needs them: schemas, materials and styles,
 * elements, views. References to elements that are gone are dropped on the way, because reading
 * would refuse them.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "platform/host/document/collector.h"
#include "platform/host/file/document_file.h"

namespace Host {
namespace {

using Json = nlohmann::ordered_json;

std::string toText(const Json& json) {
  // The indent of -1 keeps the text on one line, and text beyond ASCII is written as it is.
  // Invalid UTF-8 becomes the replacement character; the default handler would throw, and one bad
  // name would stop the whole document from being written.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class Range, class Function>
Json arrayOf(const Range& items, Function convert) {
  // Starts as an array, so that an empty range gives [] and not null.
  Json array = Json::array();
  for (const auto& item : items) array.push_back(convert(item));
  return array;
}

Json pointToJson(const XYZ& point) { return Json::array({point.X, point.Y, point.Z}); }

Json colorToJson(Color color) { return Json::array({color.Red, color.Green, color.Blue}); }

Json siteToJson(const SiteLocation& site) {
  return {{"name", site.name},
          {"latitude", site.latitudeDegrees},
          {"longitude", site.longitudeDegrees}};
}

Json fieldToJson(const Field& field) {
  Json json{{"name", field.Name}, {"type", kValueTypeNames[static_cast<size_t>(field.Type)]}};
  if (field.Spec) json["spec"] = kSpecNames[static_cast<size_t>(*field.Spec)];
  return json;
}

Json schemaToJson(const Schema* schema) {
  return {{"guid", schema->GUID.ToString()},
          {"name", schema->SchemaName},
          {"vendor", schema->VendorId},
          {"fields", arrayOf(schema->Fields, fieldToJson)}};
}

Json mapToJson(const AnyFieldMap& anyMap) {
  // The lambda is generic because the map types differ in their values. Their keys become the
  // names of a JSON object, so each type needs keys that convert to a string. An empty map gives
  // {}.
  return std::visit([](const auto& map) { return Json(Json::object_t(map.begin(), map.end())); },
                    anyMap);
}

Json entityToJson(const Entity& entity) {
  const Schema& schema = *entity.schema();
  Json fields = Json::object();
  for (size_t i = 0; i < schema.Fields.size(); ++i) {
    // The maps run parallel to the fields of the schema: map i holds the values of field i.
    fields[schema.Fields[i].Name] = mapToJson(entity.maps()[i]);
  }
  return {{"schema", schema.GUID.ToString()}, {"fields", std::move(fields)}};
}

// A color that is not set gets no key, which reading takes as not set. Weight and transparency are
// written even when they have their default value.
Json overridesToJson(ElementId id, const OverrideGraphicSettings& settings) {
  Json json{{"element", id.IntegerValue()}};
  if (const auto color = settings.ProjectionLineColor) json["lineColor"] = colorToJson(*color);
  json["lineWeight"] = settings.ProjectionLineWeight;
  if (const auto color = settings.SurfaceForegroundPatternColor) {
    json["surfaceColor"] = colorToJson(*color);
  }
  json["transparency"] = settings.Transparency;
  return json;
}

// Links to materials and styles that have been deleted are left out.
class GeometryWriter {
 public:
  explicit GeometryWriter(const Document& document) : document_(document) {}

  // Reading puts "solids" first, so only the solids at the front can go there.
  void write(const GeometryElement& geometry, Json& holder) const {
    auto object = geometry.begin();
    // Written even when it stays empty. Reading takes the lack of both keys as no geometry, so
    // this key is what keeps an empty geometry apart from none.
    holder["solids"] = Json::array();
    // For two solids, a curve and a third solid, the first two go under "solids" and the curve and
    // the third solid under "geometry". With all three under "solids", reading would put the third
    // before the curve and change the order.
    for (; object != geometry.end() && std::holds_alternative<Solid>(*object); ++object) {
      holder["solids"].push_back(toJson(std::get<Solid>(*object)));
    }
    // The first push_back turns the null that the new key holds into an array, so "geometry" is
    // missing when there are only solids.
    for (; object != geometry.end(); ++object) holder["geometry"].push_back(tagged(*object));
  }

 private:
  Json tagged(const GeometryObject& object) const {
    // In the order of GeometryObject.
    static constexpr const char* kTags[] = {"solid", "instance", "face", "curve", "mesh"};
    Json json;
    // The index picks the tag and the visit picks the overload for the same alternative: index 1
    // gives "instance" with the object made from the GeometryInstance.
    json[kTags[object.index()]] =
        std::visit([this](const auto& item) { return toJson(item); }, object);
    return json;
  }

  Json toJson(const Solid& solid) const {
    Json json;
    json["faces"] = arrayOf(solid.Faces, [this](const Face& face) { return toJson(face); });
    return json;
  }

  Json toJson(const GeometryInstance& instance) const {
    Json json{{"origin", pointToJson(instance.placement.Origin)},
              {"x", pointToJson(instance.placement.AxisX)},
              {"y", pointToJson(instance.placement.AxisY)},
              {"z", pointToJson(instance.placement.AxisZ)}};
    // Calls back into write, so instances may nest to any depth. The content keeps the instance's
    // own coordinates; its placement is written beside it and not applied.
    write(instance.content, json);
    return json;
  }

  Json toJson(const Face& face) const {
    Json json = linkTo<Material>("material", face.MaterialElementId());
    const std::vector<Loop>& loops = face.loops();
    json["loops"] =
        arrayOf(loops, [](const Loop& loop) { return arrayOf(loop.corners, pointToJson); });
    // The arcs of all loops share one list, so each entry names its loop. An arc on edge 2 of the
    // second loop is written with "loop" 1 and "edge" 2. A face with straight edges only has no
    // "arcs" key.
    for (size_t i = 0; i < loops.size(); ++i) {
      for (const auto& [edge, pointOnArc] : loops[i].arcs) {
        json["arcs"].push_back({{"loop", i}, {"edge", edge}, {"through", pointToJson(pointOnArc)}});
      }
    }
    return json;
  }

  Json toJson(const Curve& curve) const {
    Json json = linkTo<GraphicsStyle>("style", curve.GraphicsStyleId());
    json["start"] = pointToJson(curve.GetEndPoint(0));
    json["end"] = pointToJson(curve.GetEndPoint(1));
    // The presence of "through" is what makes reading create an arc instead of a line.
    if (curve.pointOnArc()) json["through"] = pointToJson(*curve.pointOnArc());
    return json;
  }

  Json toJson(const Mesh& mesh) const {
    Json json = linkTo<Material>("material", mesh.MaterialElementId);
    json["vertices"] = arrayOf(mesh.Vertices, pointToJson);
    json["triangles"] = mesh.Triangles;
    return json;
  }

  template <class Class>
  Json linkTo(const char* key, ElementId id) const {
    Json json = Json::object();
    // An id that leads to nothing, or to an element of another class, leaves the object empty.
    // Reading then finds no key and sets the invalid id, where a stale id would make it fail.
    if (document_.GetElement<Class>(id)) json[key] = id.IntegerValue();
    return json;
  }

  const Document& document_;
};

Json commonKeysOf(const Element& element) {
  Json json{{"id", element.Id().IntegerValue()}, {"name", element.Name()}};
  if (element.Pinned()) json["pinned"] = true;
  if (!element.entities().empty()) json["entities"] = arrayOf(element.entities(), entityToJson);
  return json;
}

Json materialToJson(const std::shared_ptr<Material>& material) {
  Json json = commonKeysOf(*material);
  json["color"] = colorToJson(material->Color());
  json["transparency"] = material->Transparency();
  return json;
}

Json styleToJson(const std::shared_ptr<GraphicsStyle>& style) {
  Json json = commonKeysOf(*style);
  json["category"] = style->ParentCategory();
  json["color"] = colorToJson(style->LineColor());
  json["weight"] = style->LineWeight();
  return json;
}

Json elementToJson(const std::shared_ptr<Element>& element) {
  Json json = commonKeysOf(*element);
  // A plain model element gets no "kind", because "model" is the default when reading.
  if (std::dynamic_pointer_cast<ElementType>(element)) json["kind"] = "type";
  if (const auto shape = std::dynamic_pointer_cast<DirectShape>(element)) {
    json["kind"] = "directShape";
    json["category"] = shape->Category();
  }
  const std::string comments =
      element->GetParameter(BuiltInParameter::InstanceComments).value_or("");
  if (!comments.empty()) json["comments"] = comments;
  if (const auto geometry = element->GetGeometry()) {
    GeometryWriter(element->Document()).write(*geometry, json);
  }
  return json;
}

Json viewToJson(const std::shared_ptr<View>& view) {
  const Document& document = view->Document();
  Json json = commonKeysOf(*view);
  json["kind"] = std::dynamic_pointer_cast<View3D>(view) ? "3d" : "drawing";
  for (const ElementId id : view->hiddenIds()) {
    // HideElements throws for an id that no longer leads to an element, so keeping it would make a
    // file that cannot be opened. The overrides below are filtered for the same reason.
    if (document.GetElement(id)) json["hidden"].push_back(id.IntegerValue());
  }
  for (const auto& [id, settings] : view->overrides()) {
    if (document.GetElement(id)) json["overrides"].push_back(overridesToJson(id, settings));
  }
  return json;
}

std::vector<const Schema*> schemasIn(const FilteredElementCollector& all) {
  std::vector<const Schema*> schemas;
  std::set<Guid> seen;
  for (const auto& element : all.ToElements()) {
    for (const Entity& entity : element->entities()) {
      // Schemas come in the order of their first use, once for each GUID; one that no entity uses
      // is not written. The pointers are borrowed and serve only while the entities keep their
      // schemas.
      if (seen.insert(entity.schema()->GUID).second) schemas.push_back(entity.schema().get());
    }
  }
  return schemas;
}

std::vector<std::shared_ptr<Element>> modelElementsAndTypesIn(const FilteredElementCollector& all) {
  auto elements = all.ToElements();
  std::erase_if(elements, [](const auto& element) {
    // DirectShape derives from ModelElement, so the first cast keeps it too. Materials, styles and
    // views have lists of their own.
    return !std::dynamic_pointer_cast<ModelElement>(element) &&
           !std::dynamic_pointer_cast<ElementType>(element);
  });
  return elements;
}

// The top-level object, with a line for each item of a list. That keeps files fit for comparing,
// and only one item at a time in memory as a tree.
class FileText {
 public:
  void add(const char* key, const Json& value) {
    beginMember(key);
    text_ += toText(value);
  }

  template <class Range, class Function>
  void addList(const char* key, const Range& items, Function convert) {
    beginMember(key);
    text_ += '[';
    for (const auto& item : items) {
      // A last character of '[' means that this is the first item and needs no comma. Later items
      // follow an object, whose text ends in '}'.
      text_ += text_.back() == '[' ? "\n    " : ",\n    ";
      text_ += toText(convert(item));
    }
    text_ += items.empty() ? "]" : "\n  ]";
  }

  // Moves the text out, hence the call on an rvalue. At least one member must have been added,
  // since the first one writes the opening brace.
  std::string finish() && { return std::move(text_) + "\n}\n"; }

 private:
  void beginMember(const char* key) {
    // The key is not escaped, so it must hold no quotes, backslashes or control characters.
    text_.append(text_.empty() ? "{" : ",").append("\n  \"").append(key).append("\": ");
  }

  std::string text_;
};

}  // namespace

std::string writeDocument(const Document& document) {
  const FilteredElementCollector all(document);
  FileText file;
  file.add("title", document.Title());
  if (const auto& site = document.ActiveProjectLocation().site) file.add("site", siteToJson(*site));
  // Reading passes this number to reserveIdsUpTo before it adds the first element.
  file.add("highestId", document.highestId());
  if (const auto view = document.ActiveView()) file.add("activeView", view->Id().IntegerValue());
  file.addList("schemas", schemasIn(all), schemaToJson);
  file.addList("materials", all.ToElements<Material>(), materialToJson);
  file.addList("styles", all.ToElements<GraphicsStyle>(), styleToJson);
  file.addList("elements", modelElementsAndTypesIn(all), elementToJson);
  file.addList("views", all.ToElements<View>(), viewToJson);
  return std::move(file).finish();
}

}  // namespace Host
