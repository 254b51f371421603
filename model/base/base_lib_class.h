#pragma once

#include <memory>

#include "model/base/block_pool.h"
#include "model/json/node.h"

// Two rules hold for the whole model:
// - Numbers that refer to list entries are 1-based, with -1 for none; accessors take 0-based
//   positions.
// - A pointer setter frees nothing. Where the field owns its object, it takes over the new one,
//   and the one it replaces becomes the caller's.
namespace SnapshotLib::Base {

class BaseLibClass : public PooledRecord {
 public:
  BaseLibClass() = default;
  BaseLibClass(const BaseLibClass&) = default;
  BaseLibClass& operator=(const BaseLibClass&) = default;
  virtual ~BaseLibClass() = default;

  virtual JsonDoc::Node serialize() const { return JsonDoc::object(); }
  // Applies what is present and of the right type, skips the rest, and returns this object.
  virtual BaseLibClass* deserialize(JsonDoc::Node) { return this; }
};

// The store behind every owning pointer setter.
template <class T, class Deleter>
void replaceWithoutFreeing(std::unique_ptr<T, Deleter>& field, T* value) {
  static_cast<void>(field.release());
  field.reset(value);
}

}  // namespace SnapshotLib::Base
