/*
 * Keeps named numbers on faces by reading and rewriting one JSON text in the owner's entity. A
 * read goes from the reference to its owner, parses the text and turns the array under the face's
 * key into properties. A write takes the same path, changes one number and puts the whole text
 * back. The text looks like {"1:0:SURFACE": [["u", 0.5]]}.
 */
#include "revit/access/storage/faces_manager.h"

#include <cmath>

#include "revit/access/storage/entity_schema_manager.h"
#include "revit/access/storage/json_text.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

using namespace ExtensibleStorage;

constexpr const char* kFacePropertiesKey = "FaceProperties";

// An owner that is not null implies a reference that is not null, so callers test the owner alone
// before they use the reference.
std::shared_ptr<Host::Element> ownerOf(const Host::Document& document,
                                       const Host::Reference* reference) {
  const bool isSurface =
      reference && reference->ElementReferenceType == Host::ElementReferenceType::Surface;
  return isSurface ? document.GetElement(reference->ElementId) : nullptr;
}

// An object with a member for each face that has properties.
Json storedFaces(const Host::Entity& entity) {
  if (!entity.IsValid()) return Json::object();
  const auto strings = entity.Get<std::string>(kStringProperties);
  const std::string* text = strings.Find(kFacePropertiesKey);
  return text ? parseObject(*text) : Json::object();
}

// Reads the whole map and replaces one key in it, so that other texts in the same field survive.
void storeFaces(const Json& faces, Host::Entity& entity) {
  auto strings = entity.Get<std::string>(kStringProperties);
  strings.Set(kFacePropertiesKey, toIndentedText(faces));
  entity.Set(kStringProperties, std::move(strings));
}

// Tolerates odd shapes but not odd values: an item that is no pair is passed over, while a second
// part that is no number makes get<double> throw Json::type_error.
FaceProperties fromPairs(const Json& pairs) {
  FaceProperties properties;
  if (!pairs.is_array()) return properties;
  for (const Json& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2) continue;
    const std::string name =
        pair[0].is_string() ? pair[0].get<std::string>() : toIndentedText(pair[0]);
    const double value = pair[1].get<double>();
    // The first pair of a name wins: [["a", 1], ["a", 2]] gives a = 1.
    if (!properties.Find(name)) properties.Set(name, value);
  }
  return properties;
}

Json toPairs(const FaceProperties& properties) {
  Json pairs = Json::array();
  for (const auto& [name, value] : properties) pairs.push_back(Json::array({name, value}));
  return pairs;
}

FaceProperties propertiesOf(const Json& faces, const std::string& faceKey) {
  const auto pairs = faces.find(faceKey);
  return pairs == faces.end() ? FaceProperties() : fromPairs(*pairs);
}

}  // namespace

FaceProperties FacesManager::GetFaceProperties(const Host::Document& document,
                                               const Host::Reference* reference) const {
  const auto owner = ownerOf(document, reference);
  if (!owner) return {};
  return propertiesOf(storedFaces(owner->GetEntity(entitySchema())),
                      reference->ConvertToStableRepresentation(document));
}

PropertiesByFace FacesManager::readAllFaces(const Host::Element& element) const {
  const Json faces = storedFaces(element.GetEntity(entitySchema()));
  PropertiesByFace readable;
  for (const auto& [faceKey, pairs] : faces.items()) {
    // Only the conversion of one face is inside the try, so text that cannot be parsed at all
    // still throws from storedFaces.
    try {
      readable.emplace(faceKey, fromPairs(pairs));
    } catch (const Json::type_error&) {
      // A value that is no number spoils only its own face.
    }
  }
  return readable;
}

std::optional<double> FacesManager::GetFacePropertyValue(const Host::Document& document,
                                                         const Host::Reference* reference,
                                                         const std::string& propertyName) const {
  const FaceProperties properties = GetFaceProperties(document, reference);
  const double* value = properties.Find(propertyName);
  return value ? std::optional(*value) : std::nullopt;
}

void FacesManager::SetFaceDoubleProperty(Host::Document& document, const Host::Reference* reference,
                                         const std::string& propertyName,
                                         double propertyValue) const {
  const auto owner = ownerOf(document, reference);
  if (!owner) return;
  if (!std::isfinite(propertyValue)) {
    throw Host::ArgumentException("The value of \"" + propertyName + "\" is not a finite number");
  }
  Host::Entity entity = owner->GetEntity(entitySchema());
  if (!entity.IsValid()) entity = Host::Entity(entitySchema());

  const std::string faceKey = reference->ConvertToStableRepresentation(document);
  // Parsing and conversion may throw, and both come before SetEntity, so the element then keeps
  // its old text. Other faces go back as they were parsed; in this one, items that are no pairs
  // are dropped.
  Json faces = storedFaces(entity);
  FaceProperties properties = propertiesOf(faces, faceKey);
  properties.Set(propertyName, propertyValue);
  faces[faceKey] = toPairs(properties);
  storeFaces(faces, entity);
  owner->SetEntity(std::move(entity));
}

}  // namespace Vantel::Revit::OmbrixAPI
