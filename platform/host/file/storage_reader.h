#pragma once

#include <map>
#include <memory>

#include "platform/host/document/element.h"
#include "platform/host/document/storage.h"
#include "platform/host/file/json_input.h"

namespace Host {

// Reads the schemas of one file, and then its entities.
class StorageReader {
 public:
  // A schema that the process knows already must have the same fields.
  void readSchema(JsonValue value);
  void readEntity(JsonValue value, Element& holder) const;
  // Left until the whole file has proved sound, since a published schema stays for good.
  void publishNewSchemas() const;

 private:
  std::map<Guid, std::shared_ptr<const Schema>> schemas_;
};

}  // namespace Host
