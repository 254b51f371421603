/*
 * Fills the manager's GUID and schema, taking the schema from the host if the GUID is known there
 * and otherwise building one with a map field for each of four value types.
 */
#include "revit/access/storage/entity_schema_manager.h"

namespace Vantel::Revit::ExtensibleStorage {

void EntitySchemaManager::InitShotpointEntitySchema() {
  guid_ = Host::Guid("{D20C57EE-2B71-4759-86E3-D79BCB691A38}");
  schema_ = Host::Schema::Lookup(guid_);
  // A schema found here is not compared with the fields below.
  if (schema_) return;

  Host::SchemaBuilder builder(guid_);
  builder.SetReadAccessLevel(Host::AccessLevel::Public);
  builder.SetWriteAccessLevel(Host::AccessLevel::Public);
  builder.SetVendorId("Brantis");
  builder.SetSchemaName("Brantis_ElementWithAdvancedProperties");
  builder.AddMapField(kBoolProperties, Host::ValueType::Bool);
  builder.AddMapField(kIntProperties, Host::ValueType::Int);
  builder.AddMapField(kStringProperties, Host::ValueType::String);
  builder.AddMapField(kDoubleProperties, Host::ValueType::Double).SetSpec(Host::SpecTypeId::Custom);
  schema_ = builder.Finish();
}

}  // namespace Vantel::Revit::ExtensibleStorage
