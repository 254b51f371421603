#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

// The tree that a call log is written from. Unlike a json::value it keeps members in the order
// they were added, and a key may occur twice.
namespace json5 {

struct value;
struct member;
using array = std::vector<value>;
using object = std::vector<member>;

struct value {
  std::variant<std::nullptr_t, bool, double, std::string, array, object> content;
};

struct member {
  std::string key;
  json5::value value;
};

struct document {
  value root;
};

}  // namespace json5
