/*
 * Assembles the tree on a stack: opening pushes a level, adding writes into the top one, and
 * closing pops it. On an empty stack, adding does nothing and close yields null.
 */
#include "config/call_log/builder.h"

#include <utility>

namespace json5 {

void builder::openObject(std::string key) { open({std::move(key), {object()}}); }

void builder::openArray(std::string key) { open({std::move(key), {array()}}); }

void builder::open(member level) {
  if (!final_) levels_.push_back(std::move(level));
}

void builder::addMember(std::string key, value content) {
  if (levels_.empty()) return;
  // std::get throws std::bad_variant_access if the innermost level is not an object.
  std::get<object>(levels_.back().value.content).push_back({std::move(key), std::move(content)});
}

void builder::addElement(value content) {
  if (levels_.empty()) return;
  std::get<array>(levels_.back().value.content).push_back(std::move(content));
}

value builder::close() {
  if (levels_.empty()) return {};
  value closed = std::move(levels_.back().value);
  levels_.pop_back();
  final_ = levels_.empty();
  if (final_) document_.root = closed;
  return closed;
}

void builder::closeInto(std::string key) {
  if (levels_.size() < 2) return;
  value closed = close();
  // Elements of an array have no name, so the key is dropped there.
  if (std::holds_alternative<array>(levels_.back().value.content)) {
    addElement(std::move(closed));
  } else {
    addMember(std::move(key), std::move(closed));
  }
}

// With root, a and b open, b goes into a, a into root, and close then makes root the document's
// root.
void builder::closeAll() {
  while (levels_.size() > 1) closeInto(levels_.back().key);
  close();
}

}  // namespace json5
