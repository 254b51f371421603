/*
 * Builds a document from its JSON form, given as a path or as text. The title and site are read
 * first, since the document's constructor takes them; then DocumentReader adds the lists of the
 * root object one after another within a single transaction. A file is checked for its size before
 * its text is read and parsed. Values that break a rule fail at the JSON value that holds them,
 * and the exception ends the whole reading.
 */
#include <algorithm>
#include <unordered_set>

#include "platform/base/bounded_reading.h"
#include "platform/host/document/collector.h"
#include "platform/host/file/document_file.h"
#include "platform/host/file/geometry_reader.h"
#include "platform/host/file/json_input.h"
#include "platform/host/file/storage_reader.h"

namespace Host {
namespace {

constexpr const char* kDefaultViewName = "3D view";

ElementId readId(JsonValue value) { return ElementId(value.toInt()); }

Color readColor(JsonValue value) {
  const auto channels = readTriple(value, &JsonValue::toInt);
  const auto [lowest, highest] = std::ranges::minmax(channels);
  // Checked before the casts below, which would wrap: 256 would become 0.
  if (lowest < 0 || highest > 255) value.fail("expected values from 0 to 255");
  return {static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
          static_cast<std::uint8_t>(channels[2])};
}

int readChecked(JsonValue value, int (*check)(int)) {
  return value.blame([&] { return check(value.toInt()); });
}

double readDegrees(JsonValue value, int largest) {
  const double degrees = value.toDouble();
  // The limit itself is allowed: with 90, both -90 and 90 pass and 90.5 fails.
  if (std::abs(degrees) > largest) {
    value.fail("expected at most " + std::to_string(largest) + " degrees either way");
  }
  return degrees;
}

BuiltInCategory readCategory(JsonValue holder, BuiltInCategory fallback) {
  const auto category = holder.find("category");
  return category ? static_cast<BuiltInCategory>(category->toInt()) : fallback;
}

ProjectLocation readLocation(JsonValue root) {
  const auto site = root.find("site");
  // A file without a site gives a default location. Within a site, the name may be missing and is
  // then empty.
  if (!site) return {};
  const auto name = site->find("name");
  return {SiteLocation{name ? name->toString() : "", readDegrees((*site)["latitude"], 90),
                       readDegrees((*site)["longitude"], 180)}};
}

// Weight and transparency are passed on as they stand, since SetElementOverrides checks their
// ranges. A missing key keeps its default, so an entry that sets nothing amounts to no override.
OverrideGraphicSettings readOverrides(JsonValue item) {
  OverrideGraphicSettings settings;
  if (const auto color = item.find("lineColor")) settings.ProjectionLineColor = readColor(*color);
  if (const auto weight = item.find("lineWeight")) settings.ProjectionLineWeight = weight->toInt();
  if (const auto color = item.find("surfaceColor")) {
    settings.SurfaceForegroundPatternColor = readColor(*color);
  }
  if (const auto percent = item.find("transparency")) settings.Transparency = percent->toInt();
  return settings;
}

// The value of an optional "kind", whose default is the first of the names.
template <size_t Count>
std::string_view readKind(JsonValue item, const std::string_view (&names)[Count]) {
  const auto kind = item.find("kind");
  // toChoice gives a position in the names. For {"3d", "drawing"}, an item without a "kind" takes
  // position 0 and so is "3d".
  return names[kind ? kind->toChoice(names) : 0];
}

template <class Function>
void forEachIn(JsonValue holder, std::string_view key, Function function) {
  if (const auto array = holder.find(key)) array->forEachItem(function);
}

// Fills a document through the same operations as any other change, and so under the same rules.
class DocumentReader {
 public:
  explicit DocumentReader(Document& document) : document_(document) {}

  // Each list refers only to those before it.
  void read(JsonValue root) {
    Transaction transaction(document_, "Open");
    // The scope stays open until the commit, so an exception from any of the lists reaches its
    // destructor, which undoes what was added so far.
    transaction.Start();
    if (const auto id = root.find("highestId")) document_.reserveIdsUpTo(id->toInt());
    forEachIn(root, "schemas", [this](JsonValue item) { storage_.readSchema(item); });
    forEachIn(root, "materials", [this](JsonValue item) { readMaterial(item); });
    forEachIn(root, "styles", [this](JsonValue item) { readStyle(item); });
    root["elements"].forEachItem([this](JsonValue item) { readElement(item); });
    forEachIn(root, "views", [this](JsonValue item) { readView(item); });
    activateView(root);
    transaction.Commit();
    // Reached only when everything above has succeeded, so a file that fails on its last view
    // publishes no schema.
    storage_.publishNewSchemas();
  }

 private:
  // Adds an element with what all classes have in common.
  template <class Class, class... Arguments>
  std::shared_ptr<Class> add(JsonValue item, Arguments... arguments) {
    // The extra arguments go to the constructor. That is how styles and direct shapes get their
    // category, which has to be read before the element exists.
    const auto element = std::make_shared<Class>(arguments...);
    const JsonValue id = item["id"];
    id.blame([&] { document_.add(element, readId(id)); });
    if (const auto name = item.find("name")) element->SetName(name->toString());
    if (const auto pinned = item.find("pinned")) element->SetPinned(pinned->toBool());
    forEachIn(item, "entities", [&](JsonValue entity) { storage_.readEntity(entity, *element); });
    return element;
  }

  void readMaterial(JsonValue item) {
    const auto material = add<Material>(item);
    if (const auto color = item.find("color")) material->SetColor(readColor(*color));
    if (const auto percent = item.find("transparency")) {
      material->SetTransparency(readChecked(*percent, checkedTransparency));
    }
  }

  void readStyle(JsonValue item) {
    const auto style = add<GraphicsStyle>(item, readCategory(item, BuiltInCategory::Lines));
    if (const auto color = item.find("color")) style->SetLineColor(readColor(*color));
    if (const auto weight = item.find("weight")) {
      style->SetLineWeight(readChecked(*weight, checkedLineWeight));
    }
  }

  void readElement(JsonValue item) {
    const std::string_view kind = readKind(item, {"model", "directShape", "type"});
    if (kind == "model") {
      readModelContent(item, *add<ModelElement>(item));
    } else if (kind == "directShape") {
      const BuiltInCategory category = readCategory(item, BuiltInCategory::GenericModels);
      readModelContent(item, *add<DirectShape>(item, category));
    } else {
      // A type takes only the common keys; comments and geometry are read for the other two kinds.
      add<ElementType>(item);
    }
  }

  void readModelContent(JsonValue item, ModelElement& element) {
    if (const auto comments = item.find("comments")) element.setComments(comments->toString());
    // An element with neither "solids" nor "geometry" gets no SetShape call, while an empty list
    // under either key sets an empty shape.
    if (auto geometry = readGeometry(item, document_)) element.SetShape(std::move(*geometry));
  }

  void readView(JsonValue item) {
    const bool is3d = readKind(item, {"3d", "drawing"}) == "3d";
    const std::shared_ptr<View> view = is3d ? add<View3D>(item) : add<View>(item);
    if (const auto hidden = item.find("hidden")) {
      hidden->blame([&] { view->HideElements(hidden->mapItems(readId)); });
    }
    std::unordered_set<ElementId> overridden;
    forEachIn(item, "overrides", [&](JsonValue entry) {
      const ElementId id = readId(entry["element"]);
      // SetElementOverrides replaces what it held for the element, so a second entry would
      // silently discard the first. The set belongs to one view; another view may override the
      // same element.
      if (!overridden.insert(id).second) entry.fail("the element is repeated");
      entry.blame([&] { view->SetElementOverrides(id, readOverrides(entry)); });
    });
  }

  // Runs after the views are read, since the id must lead to one of them. Without the key, the
  // first view found is taken.
  void activateView(JsonValue root) {
    if (const auto id = root.find("activeView")) {
      id->blame([&] { document_.setActiveView(readId(*id)); });
    } else {
      document_.setActiveView(firstOrNewView()->Id());
    }
  }

  std::shared_ptr<View> firstOrNewView() {
    const auto views = FilteredElementCollector(document_).ToElements<View>();
    if (!views.empty()) return views.front();
    // Only a file without views gets here. The new view is added without an id from the file, and
    // activateView then asks it for the one it has.
    const auto view = document_.add(std::make_shared<View3D>());
    view->SetName(kDefaultViewName);
    return view;
  }

  Document& document_;
  StorageReader storage_;
};

std::shared_ptr<Document> toDocument(const JsonInput& input, const std::string& fallbackTitle) {
  const JsonValue root = input.root();
  // The title in the file wins. Without one, a document read from "city.json" by its path is
  // called "city", and one read from text takes the name that the caller gave.
  const auto title = root.find("title");
  auto document =
      std::make_shared<Document>(title ? title->toString() : fallbackTitle, readLocation(root));
  DocumentReader(*document).read(root);
  return document;
}

[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& reason) {
  throw FileException(path.string() + ": " + reason);
}

// The file is judged by its size before it is read, and read no further than a byte past the
// bound, since it may grow meanwhile.
std::string readText(const std::filesystem::path& path) {
  constexpr std::string_view kWhat = "a document";
  platform::RegularFile file(path);
  if (file.failure()) refuse(path, *file.failure());
  if (auto excess = platform::findExcessSize(file.statedSize(), kLargestDocumentMebibytes, kWhat)) {
    refuse(path, *excess);
  }
  std::string text;
  // Reserving comes after the size check, so an oversized file is refused before memory is asked
  // for. If the file has grown since, readWithin still applies the same bound.
  text.reserve(static_cast<size_t>(file.statedSize()));
  if (auto failure = platform::readWithin(file, text, kLargestDocumentMebibytes, kWhat)) {
    refuse(path, *failure);
  }
  return text;
}

// Lets go of the file's text before the document is built.
JsonInput parseFile(const std::filesystem::path& path) { return {readText(path), path.string()}; }

}  // namespace

std::shared_ptr<Document> readDocument(const std::filesystem::path& path) {
  return toDocument(parseFile(path), path.stem().string());
}

std::shared_ptr<Document> readDocument(std::string_view json, const std::string& name) {
  return toDocument({json, name}, name);
}

}  // namespace Host
