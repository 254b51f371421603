#pragma once

#include <string>
#include <tuple>
#include <type_traits>

#include "model/json/node.h"

// The JSON form of a value or a primitive is the array of its fields.
namespace SnapshotLib::Drawing::JsonForm {

template <class Field>
JsonDoc::Node write(const Field& field) {
  if constexpr (requires { field.toJson(); }) {
    return field.toJson();
  } else if constexpr (std::is_enum_v<Field>) {
    return JsonDoc::Node(static_cast<int>(field));
  } else {
    return JsonDoc::Node(field);
  }
}

JsonDoc::Node append(JsonDoc::Node array, const auto&... fields) {
  (array.add(write(fields)), ...);
  return array;
}

JsonDoc::Node arrayOf(const auto&... fields) { return append(JsonDoc::array(), fields...); }

// False when the node is of another kind than the field; the field's value is then of no use.
template <class Field>
bool read(const JsonDoc::Node& node, Field& field) {
  if constexpr (requires { field.parse(node); }) {
    return field.parse(node);
  } else if constexpr (std::is_same_v<Field, std::string>) {
    field = node.toString("");
    return node.isString();
  } else if constexpr (std::is_same_v<Field, bool>) {
    field = node.toBool(false);
    return node.isBool();
  } else if constexpr (std::is_same_v<Field, double>) {
    field = node.toDouble(0);
    return node.isNumber();
  } else {
    field = static_cast<Field>(node.toInt(0));
    return node.isNumber();
  }
}

// Reads the elements from `first` to the end of the array: into all of the fields or into none.
template <class... Fields>
bool readFrom(const JsonDoc::Node& array, size_t first, Fields&... fields) {
  if (!array.isArray() || array.getCount() != first + sizeof...(fields)) return false;
  size_t index = first;
  const auto readAll = [&](auto&... values) { return (read(array.get(index++), values) && ...); };
  std::tuple<Fields...> values;
  if (!std::apply(readAll, values)) return false;
  std::tie(fields...) = std::move(values);
  return true;
}

bool readArray(const JsonDoc::Node& array, auto&... fields) {
  return readFrom(array, 0, fields...);
}

}  // namespace SnapshotLib::Drawing::JsonForm
