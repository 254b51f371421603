#pragma once

#include <memory>
#include <string>

#include "model/base/lists.h"
#include "model/utils/aliases.h"

// What the records' serialize and deserialize are made of.
namespace SnapshotLib::IO {

template <class... Values>
JsonDoc::Node arrayOf(const Values&... values) {
  JsonDoc::Node node = JsonDoc::array();
  (node.add(values), ...);
  return node;
}

inline bool isArrayOf(size_t count, const JsonDoc::Node& node) {
  return node.isArray() && node.getCount() == count;
}

inline JsonDoc::Node formOrNull(const Base::BaseLibClass* record) {
  return record ? record->serialize() : JsonDoc::null();
}

// Set means: a number of 0 or more, a text or number list that is not empty, a record that exists.
void addIfSet(JsonDoc::Node& node, const std::string& name, int number);
void addIfSet(JsonDoc::Node& node, const std::string& name, const std::string& text);
void addIfSet(JsonDoc::Node& node, const std::string& name, const Base::NumberList& numbers);
void addIfSet(JsonDoc::Node& node, const std::string& name, const Base::BaseLibClass* record);

// A node of another type leaves the field as it is. Numbers are appended to their list.
inline void read(const JsonDoc::Node& node, int& field) { field = node.toInt(field); }
inline void read(const JsonDoc::Node& node, double& field) { field = node.toDouble(field); }
void read(const JsonDoc::Node& node, std::string& field);
void read(const JsonDoc::Node& node, Base::NumberList& field);

// A node of any type replaces the record with a new one.
template <class T>
void readIfPresent(const JsonDoc::Node& node, std::unique_ptr<T>& field) {
  if (!node) return;
  auto record = std::make_unique<T>();
  record->deserialize(node);
  field = std::move(record);
}

template <class T>
void readIfArray(const JsonDoc::Node& node, std::unique_ptr<T>& field) {
  if (node.isArray()) readIfPresent(node, field);
}

}  // namespace SnapshotLib::IO
