/*
 * Lets a record leave unset members out when it is written and keep a field's earlier value when a
 * node does not fit as it is read.
 */
#include "model/io/members.h"

namespace SnapshotLib::IO {

using JsonDoc::Node;

void addIfSet(Node& node, const std::string& name, int number) {
  // Zero is written; a pen number still at -1 is not.
  if (number >= 0) node.add(name, number);
}

void addIfSet(Node& node, const std::string& name, const std::string& text) {
  if (!text.empty()) node.add(name, text);
}

void addIfSet(Node& node, const std::string& name, const Base::NumberList& numbers) {
  if (numbers.size() == 0) return;
  Node elements = JsonDoc::array();
  for (const int number : numbers) elements.add(number);
  node.add(name, elements);
}

void addIfSet(Node& node, const std::string& name, const Base::BaseLibClass* record) {
  if (record) node.add(name, record->serialize());
}

void read(const Node& node, std::string& field) {
  if (node.isString()) field = node.toString();
}

void read(const Node& node, Base::NumberList& field) {
  if (!node.isArray()) return;
  // Array elements carry empty names. An element that is no number is skipped, so [1, "a", 2]
  // appends 1 and 2.
  for (const auto& [name, element] : node) {
    if (element.isNumber()) field.add(element.toInt());
  }
}

}  // namespace SnapshotLib::IO
