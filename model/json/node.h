#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace JsonDoc {

template <class T>
concept Numeric = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

// A handle to a JSON value. Copies share their data until one of them is changed, so nodes that
// share data belong to one thread at a time. Numbers are held as text and come out as they went in.
// An operation that does not suit the node's type does nothing.
class Node {
 public:
  enum Type { Invalid, Object, Array, Null, String, Number, Bool };

  using NamedNode = std::pair<std::string, Node>;
  using iterator = NamedNode*;
  using const_iterator = const NamedNode*;

  Node() = default;
  explicit Node(Type type);
  // A type that is no value type gives a null node.
  Node(Type type, std::string text);
  Node(std::string text) : Node(String, std::move(text)) {}
  Node(const char* text) : Node(String, text) {}
  // A template, or else a Type or a pointer given in place of a node would turn into a boolean.
  template <std::same_as<bool> T>
  Node(T value) : Node(Bool, value ? "true" : "false") {}
  // Floating point is written with six significant digits.
  template <Numeric T>
  Node(T value) : Node(Number, std::integral<T> ? std::to_string(value) : realText(value)) {}

  Type getType() const;
  explicit operator bool() const { return isValid(); }
  bool isValid() const { return getType() != Invalid; }
  bool isObject() const { return getType() == Object; }
  bool isArray() const { return getType() == Array; }
  bool isNull() const { return getType() == Null; }
  bool isString() const { return getType() == String; }
  bool isNumber() const { return getType() == Number; }
  bool isBool() const { return getType() == Bool; }
  bool isContainer() const { return isObject() || isArray(); }
  bool isValue() const { return isValid() && !isContainer(); }
  bool isInteger() const;

  std::string toString(const std::string& fallback = {}) const;
  int toInt(int fallback = 0) const;
  float toFloat(float fallback = 0) const;
  double toDouble(double fallback = 0) const;
  bool toBool(bool fallback = false) const;

  // These change value nodes only; assigning a plain value is the same as `set`.
  void setNull() { set(Null, {}); }
  void set(Type type, std::string text);
  template <std::convertible_to<Node> T>
  requires(!std::same_as<T, Node>) void set(const T& value) {
    const Node node(value);
    set(node.getType(), node.toString());
  }
  template <std::convertible_to<Node> T>
  requires(!std::same_as<T, Node>) Node& operator=(const T& value) {
    set(value);
    return *this;
  }

  void add(Node element);
  void add(std::string name, Node member);
  void append(Node other);
  void remove(size_t index);
  void remove(const std::string& name);
  void clear();

  size_t getCount() const;
  bool has(const std::string& name) const { return indexOf(name) < getCount(); }
  // The lookups answer an invalid node for what is not there. Of equal names the first counts.
  Node get(const std::string& name) const { return get(indexOf(name)); }
  Node get(size_t index) const;
  Node get_key(size_t index) const;
  NamedNode& getNamedNode(const std::string& name);

  iterator begin();
  iterator end();
  const_iterator begin() const;
  const_iterator end() const;

  // Values compare by type and text; containers are equal only when they share their data.
  bool operator==(const Node& other) const;

 private:
  struct Data;

  static std::string realText(double value);
  size_t indexOf(const std::string& name) const;
  Data& detach();

  std::shared_ptr<Data> data_;
};

inline Node invalid() { return {}; }
inline Node null() { return Node(Node::Null); }
inline Node object() { return Node(Node::Object); }
inline Node array() { return Node(Node::Array); }

// The two-character escapes of JSON; "\u" sequences pass through unchanged.
std::string escapeString(const std::string& text);
std::string unescapeString(const std::string& text);

}  // namespace JsonDoc
