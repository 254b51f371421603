/*
 * Turns the storage part of a JSON file into schemas and the entities that use them. Schemas have
 * to be read first, because an entity finds its schema by GUID among those collected from the
 * file. A schema already known to the process is taken over instead of being built twice, provided
 * that its fields agree. Publishing the new ones is a separate last step, so a file that fails
 * midway leaves none behind.
 */
#include "platform/host/file/storage_reader.h"

#include <algorithm>
#include <unordered_set>

#include "platform/host/file/document_file.h"

namespace Host {
namespace {

// An ArgumentException thrown in here is reported at this value's place in the file.
Guid readGuid(JsonValue value) {
  return value.blame([&] { return Guid(value.toString()); });
}

void readField(JsonValue value, SchemaBuilder& builder) {
  // The cast relies on kValueTypeNames being in the order of ValueType, and the one below on
  // kSpecNames following SpecTypeId.
  const auto type = static_cast<ValueType>(value["type"].toChoice(kValueTypeNames));
  value.blame([&] {
    Field& field = builder.AddMapField(value["name"].toString(), type);
    if (const auto spec = value.find("spec")) {
      field.SetSpec(static_cast<SpecTypeId>(spec->toChoice(kSpecNames)));
    }
  });
}

// Reads each member with the given JsonValue method, whose return type without reference decides
// the map's value type. A null is not skipped, as find() would do, but refused by that method.
template <class Read>
AnyFieldMap readMap(JsonValue object, Read read) {
  using Value = std::remove_cvref_t<std::invoke_result_t<Read, JsonValue>>;
  std::vector<std::pair<std::string, Value>> entries;
  // The views refer to the strings of the JSON input, not to `entries`, whose growth would move
  // its strings.
  std::unordered_set<std::string_view> keys;
  object.forEachMember([&](const std::string& key, JsonValue value) {
    if (!keys.insert(key).second) value.fail("the key is repeated");
    entries.emplace_back(key, (value.*read)());
  });
  return FieldMap<Value>(std::move(entries));
}

AnyFieldMap readMapOf(ValueType type, JsonValue object) {
  if (type == ValueType::Bool) return readMap(object, &JsonValue::toBool);
  if (type == ValueType::Int) return readMap(object, &JsonValue::toInt);
  if (type == ValueType::String) return readMap(object, &JsonValue::toString);
  // Types other than the three above are read as double.
  return readMap(object, &JsonValue::toDouble);
}

}  // namespace

void StorageReader::readSchema(JsonValue value) {
  const Guid guid = readGuid(value["guid"]);
  SchemaBuilder builder(guid);
  if (const auto name = value.find("name")) builder.SetSchemaName(name->toString());
  if (const auto vendor = value.find("vendor")) builder.SetVendorId(vendor->toString());
  value["fields"].forEachItem([&](JsonValue field) { readField(field, builder); });

  auto schema = Schema::Lookup(guid);
  if (!schema) schema = std::make_shared<const Schema>(builder.draft());
  // Only the fields are compared, so a differing name or vendor in the file is ignored in favour
  // of the schema in use.
  if (schema->Fields != builder.draft().Fields) {
    value.fail("a schema of this GUID with other fields is in use");
  }
  if (!schemas_.emplace(guid, schema).second) value.fail("the GUID is repeated");
}

void StorageReader::readEntity(JsonValue value, Element& holder) const {
  const auto schema = schemas_.find(readGuid(value["schema"]));
  if (schema == schemas_.end()) value["schema"].fail("no schema of the file has this GUID");
  // Without this test a second entity of the same schema would reach SetEntity() unnoticed.
  if (holder.GetEntity(schema->second).IsValid()) value.fail("the schema is repeated");

  Entity entity(schema->second);
  const auto& fields = schema->second->Fields;
  std::unordered_set<std::string_view> names;
  value["fields"].forEachMember([&](const std::string& name, JsonValue map) {
    // forEachMember() passes repeated keys on, so they are caught here.
    if (!names.insert(name).second) map.fail("the key is repeated");
    const auto field = std::ranges::find(fields, name, &Field::Name);
    if (field == fields.end()) map.fail("the schema has no such field");
    entity.Set(name, readMapOf(field->Type, map));
  });
  // Set only when all fields have been read, so a failure leaves the holder without a partial
  // entity.
  holder.SetEntity(std::move(entity));
}

void StorageReader::publishNewSchemas() const {
  for (const auto& [guid, schema] : schemas_) {
    // Schemas that readSchema() took from the process are found again here and skipped.
    if (!Schema::Lookup(guid)) Schema::publish(schema);
  }
}

}  // namespace Host
