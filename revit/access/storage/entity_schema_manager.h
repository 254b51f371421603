#pragma once

#include <memory>

#include "platform/host/document/storage.h"
#include "revit/access/singleton.h"

namespace Vantel::Revit::ExtensibleStorage {

// The fields of the schema. Saved documents hold these names.
inline constexpr const char* kBoolProperties = "BoolProperties";
inline constexpr const char* kIntProperties = "IntProperties";
inline constexpr const char* kStringProperties = "StringProperties";
inline constexpr const char* kDoubleProperties = "DoubleProperties";

// Holds the schema in which shot points and face properties are stored. One that the host knows
// under the same GUID is taken as it is.
class EntitySchemaManager : public Singleton<EntitySchemaManager> {
 public:
  const Host::Guid& ShotpointEntitySchemaGUID() const { return guid_; }
  void SetShotpointEntitySchemaGUID(Host::Guid guid) { guid_ = std::move(guid); }
  const std::shared_ptr<const Host::Schema>& ShotpointEntitySchema() const { return schema_; }
  void SetShotpointEntitySchema(std::shared_ptr<const Host::Schema> schema) {
    schema_ = std::move(schema);
  }

 private:
  friend Singleton;

  EntitySchemaManager() { InitShotpointEntitySchema(); }
  void InitShotpointEntitySchema();

  Host::Guid guid_;
  std::shared_ptr<const Host::Schema> schema_;
};

inline const std::shared_ptr<const Host::Schema>& entitySchema() {
  return EntitySchemaManager::Instance().ShotpointEntitySchema();
}

}  // namespace Vantel::Revit::ExtensibleStorage
