#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "config/json/exception.h"

namespace json {

class value;
using array = std::vector<value>;
using object = std::unordered_map<std::string, value>;

enum class value_type : std::uint8_t { none, null, boolean, string, number, array, object };

// A node of a parsed document, which owns its subtree. Scalars are held as text: numbers in
// decimal, strings with \b \t \n \f \r \" and \\ escaped. An accessor that meets the wrong type
// throws json::exception and changes nothing.
class value {
 public:
  value() = default;
  // A null, a boolean or a number.
  value(value_type type, std::string text);
  explicit value(std::string_view unescaped);
  explicit value(array elements);
  explicit value(object members);

  value(const value& other);
  // Leaves `other` with the type `none`.
  value(value&& other) noexcept;
  value& operator=(value other) noexcept;

  value_type type() const { return type_; }
  // What a scalar is held as.
  const std::string& text() const;

  // Truncates toward zero. Both numeric accessors fail like their namesakes in numbers.h.
  int asInt() const;
  double asDouble() const;
  // Still escaped; see unescape.
  const std::string& asString() const;

  // These three turn a null into an empty container.
  array& asArray();
  object& asObject();
  value& operator[](const std::string& key);

  // These two change nothing, so a null is neither an array nor an object to them.
  const array& elements() const;
  const value* find(const std::string& key) const;

 private:
  using Payload = std::variant<std::string, std::unique_ptr<array>, std::unique_ptr<object>>;

  Payload copyPayload() const;
  void require(value_type type) const;

  value_type type_ = value_type::null;
  Payload payload_;
};

// Undoes the escaping of a stored string.
std::string unescape(std::string_view stored);

}  // namespace json
