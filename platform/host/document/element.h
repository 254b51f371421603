#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/document/storage.h"
#include "platform/host/geometry/geometry_object.h"

namespace Host {

class Document;
class View;

enum class BuiltInCategory { Lines = -2000051, GenericModels = -2000151 };
enum class BuiltInParameter { InstanceComments = -1010106 };

// Anything in a document that has an id; tell the classes apart with std::dynamic_pointer_cast.
// Every change to an element needs an open transaction and a valid element, and throws
// InvalidOperationException otherwise.
class Element {
 public:
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element() = default;

  ElementId Id() const { return id_; }
  // False once the element is deleted, its creation is rolled back or its document is gone.
  bool IsValidObject() const { return document_ != nullptr; }
  // Throws InvalidOperationException when the element is not valid.
  Host::Document& Document() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { change(name_, std::move(name)); }
  bool Pinned() const { return pinned_; }
  void SetPinned(bool pinned) { change(pinned_, pinned); }

  // The parameter's text, which may be empty; nothing when the element has no such parameter.
  virtual std::optional<std::string> GetParameter(BuiltInParameter) const { return std::nullopt; }

  // In model coordinates; null for an element without geometry. No copy is made, and later changes
  // to the element leave the result as it is.
  virtual std::shared_ptr<const GeometryElement> GetGeometry(const Options& = {}) const {
    return nullptr;
  }
  // In model coordinates; nothing when the reference names no face of this element.
  std::optional<Face> GetGeometryObjectFromReference(const Reference& reference) const;

  bool CanBeHidden(const View& view) const;
  bool IsHidden(const View& view) const;

  // A copy, which is not valid when the element carries no entity of that schema.
  Entity GetEntity(const std::shared_ptr<const Schema>& schema) const;
  // Replaces an entity of the same schema. Throws ArgumentException for one that is not valid.
  void SetEntity(Entity entity);
  void DeleteEntity(const Schema& schema);

  const std::vector<Entity>& entities() const { return entities_; }

 protected:
  Element() = default;

  // To be called before a change is made, with what takes it back.
  void recordUndo(std::function<void()> undo);

  template <class Value>
  void change(Value& field, Value value) {
    recordUndo([&field, old = field]() mutable { field = std::move(old); });
    field = std::move(value);
  }

 private:
  friend class Host::Document;

  Host::Document* document_ = nullptr;
  ElementId id_;
  bool pinned_ = false;
  std::string name_;
  std::vector<Entity> entities_;
};

// Describes other elements; no view shows it.
class ElementType : public Element {};

// A part of the building, which views show.
class ModelElement : public Element {
 public:
  std::optional<std::string> GetParameter(BuiltInParameter parameter) const override;
  std::shared_ptr<const GeometryElement> GetGeometry(const Options& = {}) const override {
    return geometry_;
  }
  void SetShape(GeometryElement geometry);

  void setComments(std::string comments) { change(comments_, std::move(comments)); }

 private:
  std::string comments_;
  std::shared_ptr<const GeometryElement> geometry_;
};

// An element whose shape an add-in supplies.
class DirectShape : public ModelElement {
 public:
  static std::shared_ptr<DirectShape> CreateElement(Host::Document& document,
                                                    BuiltInCategory category);

  explicit DirectShape(BuiltInCategory category) : category_(category) {}
  BuiltInCategory Category() const { return category_; }

 private:
  BuiltInCategory category_;
};

}  // namespace Host
