/*
 * Translates the options of a shot point to and from the entity stored on its marker. The entity
 * holds three maps: integers with the parent view's id, doubles with the vector coordinates, and
 * strings with the texts. The tables kVectors and kTexts drive both writing and reading, so that
 * the two directions use the same keys. Reading starts from default options and replaces only what
 * the entity supplies.
 */
#include "revit/access/shotpoints/marker_entity.h"

#include "platform/host/document/collector.h"
#include "platform/host/document/document.h"
#include "revit/access/storage/entity_schema_manager.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

using namespace ExtensibleStorage;
using Options = ShotpointCreationOptions;

constexpr const char* kParentKey = "parent";
constexpr const char* kContextKey = "context";

// Ties three coordinate keys, in the order x, y, z, to the getter and setter of one vector. A new
// row in kVectors is at once both written and read.
struct StoredVector {
  const char* keys[3];
  const Host::XYZ& (Options::*get)() const;
  void (Options::*set)(const Host::XYZ&);
};

constexpr StoredVector kVectors[] = {
    {{"position_x", "position_y", "position_z"}, &Options::Position, &Options::SetPosition},
    {{"direction_x", "direction_y", "direction_z"}, &Options::Direction, &Options::SetDirection},
    {{"viewup_x", "viewup_y", "viewup_z"}, &Options::ViewUp, &Options::SetViewUp}};

struct StoredText {
  const char* key;
  const std::string& (Options::*get)() const;
  void (Options::*set)(std::string);
};

// The context shares its key constant with writeContext, which replaces that text alone.
constexpr StoredText kTexts[] = {{"name", &Options::Name, &Options::SetName},
                                 {"comment", &Options::Comment, &Options::SetComment},
                                 {kContextKey, &Options::Context, &Options::SetContext}};

Host::FieldMap<double> coordinatesOf(const Options& options) {
  Host::FieldMap<double> coordinates;
  for (const auto& [keys, get, set] : kVectors) {
    const Host::XYZ& vector = (options.*get)();
    coordinates.Set(keys[0], vector.X);
    coordinates.Set(keys[1], vector.Y);
    coordinates.Set(keys[2], vector.Z);
  }
  return coordinates;
}

Host::FieldMap<std::string> textsOf(const Options& options) {
  Host::FieldMap<std::string> texts;
  for (const auto& [key, get, set] : kTexts) texts.Set(key, (options.*get)());
  texts.Set("type", "shotpoint");
  return texts;
}

// Invalid when the entity names none.
Host::ElementId parentId(const Host::Entity& entity) {
  const auto integers = entity.Get<int>(kIntProperties);
  const int* id = integers.Find(kParentKey);
  return id ? Host::ElementId(*id) : Host::ElementId::InvalidElementId;
}

std::shared_ptr<Host::View> parentView(const Host::Entity& entity, const Host::Element& marker) {
  // A parent that is gone gives a null view, which is left to the caller. Only an element that
  // exists but is not a view counts as damage and throws.
  const auto parent = marker.Document().GetElement(parentId(entity));
  auto view = std::dynamic_pointer_cast<Host::View>(parent);
  if (parent && !view) {
    throw Host::InvalidCastException(
        "The shot point with the id " + std::to_string(marker.Id().IntegerValue()) +
        " is damaged: its parent, element " + std::to_string(parent->Id().IntegerValue()) +
        ", is not a view");
  }
  return view;
}

void readVectors(const Host::FieldMap<double>& coordinates, Options& options) {
  for (const auto& [keys, get, set] : kVectors) {
    const double* x = coordinates.Find(keys[0]);
    const double* y = coordinates.Find(keys[1]);
    const double* z = coordinates.Find(keys[2]);
    // A vector is taken whole or not at all: with position_x and position_y but no position_z, the
    // position keeps its default instead of mixing stored and default coordinates.
    if (x && y && z) (options.*set)({*x, *y, *z});
  }
}

void readTexts(const Host::FieldMap<std::string>& texts, Options& options) {
  for (const auto& [key, get, set] : kTexts) {
    if (const std::string* text = texts.Find(key)) (options.*set)(*text);
  }
}

}  // namespace

void writeOptions(const Options& options, Host::Entity& entity) {
  entity.Set(kIntProperties,
             Host::FieldMap<int>{{kParentKey, options.View()->Id().IntegerValue()}});
  // readOptions must name the same unit, or the coordinates would come back scaled or be refused.
  entity.Set(kDoubleProperties, coordinatesOf(options), Host::UnitTypeId::Custom);
  entity.Set(kStringProperties, textsOf(options));
}

// Changes only the entity passed in; the caller has to set it on the element again for the
// document to hold the new path.
void writeContext(const std::string& contextFilepath, Host::Entity& entity) {
  // The map is stored as one value, so it is read, changed and written back whole. Setting a map
  // with the context alone would drop the name and the comment.
  auto texts = entity.Get<std::string>(kStringProperties);
  texts.Set(kContextKey, contextFilepath);
  entity.Set(kStringProperties, std::move(texts));
}

Options readOptions(const Host::Entity& entity, const Host::Element& marker) {
  Options options;
  options.SetView(parentView(entity, marker));
  readVectors(entity.Get(kDoubleProperties, Host::UnitTypeId::Custom), options);
  readTexts(entity.Get<std::string>(kStringProperties), options);
  return options;
}

// Markers know their parent only by its number. If a new element took the number of a deleted
// view, readOptions would throw for it, or, if it were a view, attach the marker to the wrong one.
void reserveParentIds(Host::Document& document) {
  for (const auto& shape :
       Host::FilteredElementCollector(document).ToElements<Host::DirectShape>()) {
    const Host::Entity entity = shape->GetEntity(entitySchema());
    // Direct shapes without the marker's entity are passed over.
    if (entity.IsValid()) document.reserveIdsUpTo(parentId(entity).IntegerValue());
  }
}

}  // namespace Vantel::Revit::OmbrixAPI
