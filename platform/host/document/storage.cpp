/*
 * Keeps the process-wide table of schemas and the typed maps that entities carry. SchemaBuilder
 * collects a draft, and Finish publishes a copy of it. An entity gets one map per schema field at
 * the same index, which Get and Set look up by name and type. Numbers with a unit are converted on
 * their way in and out.
 */
#include "platform/host/document/storage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/host/core/errors.h"

namespace Host {
namespace {

// The mutex guards the map, which Lookup and publish may use from different threads. Entries are
// never removed.
struct KnownSchemas {
  std::mutex mutex;
  std::map<Guid, std::shared_ptr<const Schema>> byGuid;
};

KnownSchemas& knownSchemas() {
  static KnownSchemas schemas;
  return schemas;
}

AnyFieldMap emptyMapOf(ValueType type) {
  // The type serves as the index, so this order must follow ValueType: Int is 1 and picks
  // FieldMap<int>.
  const AnyFieldMap maps[] = {FieldMap<bool>(), FieldMap<int>(), FieldMap<std::string>(),
                              FieldMap<double>()};
  return maps[static_cast<size_t>(type)];
}

FieldMap<double> converted(const FieldMap<double>& map, double (*convert)(double, UnitTypeId),
                           UnitTypeId unit) {
  std::vector<FieldMap<double>::value_type> entries(map.begin(), map.end());
  // Keys are left alone, so they stay distinct, as the constructor below requires.
  for (auto& [key, value] : entries) value = convert(value, unit);
  return FieldMap<double>(std::move(entries));
}

void requireFinite(const FieldMap<double>& map) {
  for (const auto& [key, value] : map) {
    if (!std::isfinite(value)) throw ArgumentException("\"" + key + "\" is not a finite number");
  }
}

}  // namespace

std::shared_ptr<const Schema> Schema::Lookup(const Guid& guid) {
  KnownSchemas& known = knownSchemas();
  const std::lock_guard lock(known.mutex);
  const auto found = known.byGuid.find(guid);
  return found == known.byGuid.end() ? nullptr : found->second;
}

void Schema::publish(std::shared_ptr<const Schema> schema) {
  KnownSchemas& known = knownSchemas();
  const std::lock_guard lock(known.mutex);
  // The test and the insertion are one call under the lock, so of two threads publishing the same
  // GUID one succeeds and the other throws.
  if (!known.byGuid.emplace(schema->GUID, schema).second) {
    throw ArgumentException("The schema " + schema->GUID.ToString() + " exists already");
  }
}

Field& SchemaBuilder::AddMapField(std::string name, ValueType type) {
  if (std::ranges::count(draft_.Fields, name, &Field::Name) > 0) {
    throw ArgumentException("The schema has a field \"" + name + "\" already");
  }
  // Fields is a deque, so references returned earlier stay valid as more fields are appended.
  return draft_.Fields.emplace_back(Field{std::move(name), type});
}

std::shared_ptr<const Schema> SchemaBuilder::Finish() const {
  // The copy keeps later calls on the builder away from the published schema. A second Finish
  // throws, as the GUID is then taken.
  auto schema = std::make_shared<const Schema>(draft_);
  Schema::publish(schema);
  return schema;
}

Entity::Entity(std::shared_ptr<const Schema> schema) : schema_(std::move(schema)) {
  if (!schema_) return;
  for (const Field& field : schema_->Fields) maps_.push_back(emptyMapOf(field.Type));
}

void Entity::Set(const std::string& field, AnyFieldMap map) {
  const size_t index = indexOf(field, map);
  // Both checks come before the assignment, so a refused map leaves the old values in place.
  if (const auto* numbers = std::get_if<FieldMap<double>>(&map)) requireFinite(*numbers);
  maps_[index] = std::move(map);
}

FieldMap<double> Entity::Get(const std::string& field, UnitTypeId unit) const {
  return converted(Get<double>(field), UnitUtils::ConvertFromInternalUnits, unit);
}

void Entity::Set(const std::string& field, const FieldMap<double>& map, UnitTypeId unit) {
  // 2 meters are stored as 2 / 0.3048, about 6.56 feet. Converting comes first, so a number that
  // overflows to infinity on the way is refused too.
  Set(field, converted(map, UnitUtils::ConvertToInternalUnits, unit));
}

size_t Entity::indexOf(const std::string& field, const AnyFieldMap& ofSameType) const {
  // An entity without a schema has no maps, so the loop never reads the null schema and the call
  // throws.
  for (size_t i = 0; i < maps_.size(); ++i) {
    if (schema_->Fields[i].Name == field && maps_[i].index() == ofSameType.index()) return i;
  }
  throw ArgumentException("The entity has no field \"" + field + "\" of that type");
}

}  // namespace Host
