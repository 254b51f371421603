#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/host/core/guid.h"
#include "platform/host/core/ordered_map.h"
#include "platform/host/core/units.h"

// Extensible storage: data of an add-in's own that elements carry.
namespace Host {

enum class AccessLevel { Public = 1 };
enum class SpecTypeId { Custom };

// Every field is a map from text to values of one type.
enum class ValueType { Bool, Int, String, Double };
template <class Value>
using FieldMap = OrderedMap<std::string, Value>;
// The alternatives are in the order of ValueType.
using AnyFieldMap =
    std::variant<FieldMap<bool>, FieldMap<int>, FieldMap<std::string>, FieldMap<double>>;

struct Field {
  std::string Name;
  ValueType Type;
  std::optional<SpecTypeId> Spec = {};

  void SetSpec(SpecTypeId spec) { Spec = spec; }
  bool operator==(const Field&) const = default;
};

// The layout of an entity. A schema is known to the whole process from the moment it is built or
// comes in with a document, and never changes.
struct Schema {
  Guid GUID;
  std::string SchemaName = {};
  std::string VendorId = {};
  AccessLevel ReadAccessLevel = AccessLevel::Public;
  AccessLevel WriteAccessLevel = AccessLevel::Public;
  std::deque<Field> Fields = {};

  // Null for an unknown GUID.
  static std::shared_ptr<const Schema> Lookup(const Guid& guid);
  // Makes a schema known. Throws ArgumentException when its GUID already is.
  static void publish(std::shared_ptr<const Schema> schema);
};

class SchemaBuilder {
 public:
  explicit SchemaBuilder(const Guid& guid) : draft_{guid} {}

  void SetReadAccessLevel(AccessLevel level) { draft_.ReadAccessLevel = level; }
  void SetWriteAccessLevel(AccessLevel level) { draft_.WriteAccessLevel = level; }
  void SetVendorId(std::string vendorId) { draft_.VendorId = std::move(vendorId); }
  void SetSchemaName(std::string name) { draft_.SchemaName = std::move(name); }
  // The result lives as long as the builder. Throws ArgumentException for a name that is taken.
  Field& AddMapField(std::string name, ValueType type);
  // Publishes the schema.
  std::shared_ptr<const Schema> Finish() const;

  const Schema& draft() const { return draft_; }

 private:
  Schema draft_;
};

// The values of a schema's fields. Get and Set throw ArgumentException for a field that the schema
// lacks or that has another type, and Set for a number that is not finite.
class Entity {
 public:
  // Every map starts empty. Without a schema the entity is not valid.
  explicit Entity(std::shared_ptr<const Schema> schema = nullptr);

  bool IsValid() const { return schema_ != nullptr; }

  // A copy, to change and to hand back with Set.
  template <class Value>
  FieldMap<Value> Get(const std::string& field) const {
    return std::get<FieldMap<Value>>(maps_[indexOf(field, FieldMap<Value>())]);
  }
  void Set(const std::string& field, AnyFieldMap map);

  // For numbers in a unit; they are stored in internal units.
  FieldMap<double> Get(const std::string& field, UnitTypeId unit) const;
  void Set(const std::string& field, const FieldMap<double>& map, UnitTypeId unit);

  const std::shared_ptr<const Schema>& schema() const { return schema_; }
  // One for each field of the schema.
  const std::vector<AnyFieldMap>& maps() const { return maps_; }

 private:
  size_t indexOf(const std::string& field, const AnyFieldMap& ofSameType) const;

  std::shared_ptr<const Schema> schema_;
  std::vector<AnyFieldMap> maps_;
};

}  // namespace Host
