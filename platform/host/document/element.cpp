/*
 * Changes elements and answers questions about them. A setter builds the new value aside and
 * passes it to change, which records the old one through the document before it assigns; an
 * element without a document throws there and keeps its value. SetShape numbers the faces, and
 * GetGeometryObjectFromReference finds a face again by that number.
 */
#include "platform/host/document/element.h"

#include <algorithm>

#include "platform/host/document/document.h"

namespace Host {
namespace {

// Numbers faces depth first. The counter is shared with the nested calls, so a number occurs once
// per element: a solid with 6 faces gets 0 to 5, a loose face after it 6, and an instance that
// follows starts at 7. Other objects use up no number.
void numberFaces(GeometryElement& geometry, ElementId ownerId, int& nextIndex) {
  for (GeometryObject& object : geometry) {
    if (auto* solid = std::get_if<Solid>(&object)) {
      for (Face& face : solid->Faces) face.setOwner(ownerId, nextIndex++);
    } else if (auto* face = std::get_if<Face>(&object)) {
      face->setOwner(ownerId, nextIndex++);
    } else if (auto* instance = std::get_if<GeometryInstance>(&object)) {
      numberFaces(instance->content, ownerId, nextIndex);
    }
  }
}

// Schemas are matched by GUID, not by address. The result keeps a reference, so the schema must
// outlive it.
auto isOf(const Schema& schema) {
  return [&schema](const Entity& entity) { return entity.schema()->GUID == schema.GUID; };
}

}  // namespace

Document& Element::Document() const {
  if (!document_) throw InvalidOperationException("The element is no longer in a document");
  return *document_;
}

std::optional<Face> Element::GetGeometryObjectFromReference(const Reference& reference) const {
  const auto geometry = GetGeometry();
  const bool isOwnFace =
      reference.ElementId == id_ && reference.ElementReferenceType == ElementReferenceType::Surface;
  if (!geometry || !isOwnFace) return std::nullopt;

  std::optional<Face> found;
  const auto keepIfNamed = [&](const Face& face) {
    if (face.Reference().index == reference.index) found = face;
  };
  walkGeometry(*geometry, {.face = keepIfNamed});
  return found;
}

bool Element::CanBeHidden(const View& view) const {
  // An element that has left its document has a null pointer here, which equals no document, so
  // the answer is false.
  return document_ == &view.Document() && dynamic_cast<const ModelElement*>(this) != nullptr;
}

bool Element::IsHidden(const View& view) const { return view.hiddenIds().contains(id_); }

Entity Element::GetEntity(const std::shared_ptr<const Schema>& schema) const {
  if (!schema) return Entity();
  const auto found = std::ranges::find_if(entities_, isOf(*schema));
  return found == entities_.end() ? Entity() : *found;
}

void Element::SetEntity(Entity entity) {
  if (!entity.IsValid()) throw ArgumentException("The entity has no schema");
  // Edits a copy, because change still needs the old list in the field to record it for undo.
  std::vector<Entity> entities = entities_;
  // Leaves at most one entity per schema, and must come before the move below, which empties the
  // entity.
  std::erase_if(entities, isOf(*entity.schema()));
  entities.push_back(std::move(entity));
  change(entities_, std::move(entities));
}

// Without an entity of that schema the list stays the same, yet an undo step is recorded and a
// transaction is needed.
void Element::DeleteEntity(const Schema& schema) {
  std::vector<Entity> entities = entities_;
  std::erase_if(entities, isOf(schema));
  change(entities_, std::move(entities));
}

void Element::recordUndo(std::function<void()> undo) { Document().recordUndo(std::move(undo)); }

std::optional<std::string> ModelElement::GetParameter(BuiltInParameter parameter) const {
  if (parameter != BuiltInParameter::InstanceComments) return std::nullopt;
  return comments_;
}

void ModelElement::SetShape(GeometryElement geometry) {
  // Numbering restarts at 0 with each shape, so a reference taken from an earlier shape can name a
  // different face of the new one.
  int nextIndex = 0;
  numberFaces(geometry, Id(), nextIndex);
  change(geometry_, std::make_shared<const GeometryElement>(std::move(geometry)));
}

std::shared_ptr<DirectShape> DirectShape::CreateElement(Host::Document& document,
                                                        BuiltInCategory category) {
  // The new element has no shape yet: GetGeometry returns null until SetShape is called.
  return document.add(std::make_shared<DirectShape>(category));
}

}  // namespace Host
