/*
 * Implements a JSON value as a handle to shared data that is copied on the first change. Changes
 * go through detach, which gives the handle data of its own if others share it, while const reads
 * use the shared data directly. Values are kept as text and converted at each read. Arrays and
 * objects use the same list of named children. An invalid node has no data at all, so type or
 * count is checked before the data is touched.
 */
#include "model/json/node.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/base/number_text.h"
#include "platform/base/text.h"

namespace JsonDoc {
namespace {

constexpr platform::Escapes kEscapes{"\\/\"\n\t\b\f\r", "\\/\"ntbfr"};

// Relies on the enum's order: Null, String, Number and Bool stand together at its end.
bool isValueType(Node::Type type) { return type >= Node::Null && type <= Node::Bool; }

template <class T>
T readNumber(const Node& node, T fallback) {
  if (!node.isNumber()) return fallback;
  std::istringstream stream(node.toString());
  // Keeps the decimal separator a point whatever the global locale is. Reading stops at the first
  // character that does not fit T, so "2.7" gives 2 as an int.
  stream.imbue(std::locale::classic());
  T value{};
  stream >> value;
  return value;
}

}  // namespace

struct Node::Data {
  Type type;
  std::string valueStr;
  std::vector<NamedNode> children;
};

Node::Node(Type type) {
  if (type != Invalid) data_ = std::make_shared<Data>(Data{type, {}, {}});
}

// Starts as null because set refuses a node without data. If the type is no value type, set does
// nothing and the null remains.
Node::Node(Type type, std::string text) : Node(Null) { set(type, std::move(text)); }

Node::Type Node::getType() const { return data_ ? data_->type : Invalid; }

// The value decides, not the text: 2.0 is an integer, 2.5 is not.
bool Node::isInteger() const { return isNumber() && toDouble() == std::floor(toDouble()); }

std::string Node::toString(const std::string& fallback) const {
  if (isNull()) return "null";
  return isValue() ? data_->valueStr : fallback;
}

int Node::toInt(int fallback) const { return readNumber(*this, fallback); }
float Node::toFloat(float fallback) const { return readNumber(*this, fallback); }
double Node::toDouble(double fallback) const { return readNumber(*this, fallback); }
bool Node::toBool(bool fallback) const { return isBool() ? data_->valueStr == "true" : fallback; }

void Node::set(Type type, std::string text) {
  if (isValue() && isValueType(type)) detach() = Data{type, std::move(text), {}};
}

void Node::add(Node element) {
  if (isArray()) detach().children.emplace_back(std::string(), std::move(element));
}

void Node::add(std::string name, Node member) {
  if (isObject()) detach().children.emplace_back(std::move(name), std::move(member));
}

// Taking the other node by value keeps a second handle on its data. When a node is appended to
// itself, detach therefore copies, and the list being read does not grow.
void Node::append(Node other) {
  if (!isContainer() || other.getType() != getType()) return;
  std::ranges::copy(other.data_->children, std::back_inserter(detach().children));
}

void Node::remove(size_t index) {
  if (index >= getCount()) return;
  auto& children = detach().children;
  children.erase(children.begin() + static_cast<std::ptrdiff_t>(index));
}

void Node::remove(const std::string& name) { remove(indexOf(name)); }

void Node::clear() {
  if (getCount() > 0) detach().children.clear();
}

size_t Node::getCount() const { return data_ ? data_->children.size() : 0; }

Node Node::get(size_t index) const {
  return index < getCount() ? data_->children[index].second : Node();
}

Node Node::get_key(size_t index) const {
  return index < getCount() ? Node(data_->children[index].first) : Node();
}

Node::NamedNode& Node::getNamedNode(const std::string& name) {
  if (const size_t index = indexOf(name); index < getCount()) return detach().children[index];
  // Changes to a missing member land in this scratch pair, which the thread's next failed lookup
  // resets.
  thread_local NamedNode absent;
  return absent = NamedNode();
}

// Detaches so that writes through the iterator do not reach other handles. When end calls this
// again the data is no longer shared, so both point into the same children.
Node::iterator Node::begin() { return getCount() > 0 ? detach().children.data() : nullptr; }
Node::iterator Node::end() { return begin() + getCount(); }
Node::const_iterator Node::begin() const {
  return getCount() > 0 ? data_->children.data() : nullptr;
}
Node::const_iterator Node::end() const { return begin() + getCount(); }

bool Node::operator==(const Node& other) const {
  // Also makes two invalid nodes equal, since both pointers are null.
  if (data_ == other.data_) return true;
  return isValue() && getType() == other.getType() && data_->valueStr == other.data_->valueStr;
}

std::string Node::realText(double value) { return platform::formatGeneral(value); }

// The count stands for "not found": has, get and remove all treat it as out of range.
size_t Node::indexOf(const std::string& name) const {
  if (!isObject()) return getCount();
  return static_cast<size_t>(std::ranges::find(*this, name, &NamedNode::first) - begin());
}

// Needs a valid node. The copy is one level deep; the children stay shared and detach in turn when
// they are changed.
Node::Data& Node::detach() {
  if (data_.use_count() > 1) data_ = std::make_shared<Data>(*data_);
  return *data_;
}

std::string escapeString(const std::string& text) { return kEscapes.apply(text); }

std::string unescapeString(const std::string& text) { return kEscapes.undo(text); }

}  // namespace JsonDoc
