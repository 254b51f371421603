#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/core/errors.h"

namespace Host {

class JsonValue;

// A parsed JSON text, laid out flat in text order. A large model is millions of numbers in tiny
// arrays, for which a tree of separate allocations costs several times the time and the memory.
class JsonInput {
 public:
  static constexpr size_t kDeepestNesting = 100;

  // Throws FileException. Every error message begins with `name`.
  JsonInput(std::string_view text, std::string name);

  JsonValue root() const;

 private:
  friend class JsonValue;
  class Builder;

  enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

  // A container is followed by its content; each member of an object is a string and a value.
  struct Node {
    Kind kind;
    // The position after the node and its content.
    std::uint32_t end;
    union {
      double number;       // Bool and Number
      size_t stringIndex;  // String
      size_t childCount;   // Array and Object
    };
  };

  const std::string& stringAt(size_t position) const {
    return strings_[nodes_[position].stringIndex];
  }
  std::string pathTo(size_t position) const;
  [[noreturn]] void fail(size_t position, const std::string& problem) const;

  std::string name_;
  std::vector<Node> nodes_;
  std::vector<std::string> strings_;
};

// A value within a JsonInput. Asking for what it is not throws a FileException that says where it
// stands, such as "house.json: elements[2].solids[0]: expected an object".
class JsonValue {
 public:
  bool toBool() const;
  double toDouble() const;
  int toInt() const;
  const std::string& toString() const;
  // The position of this string among the names.
  size_t toChoice(std::span<const std::string_view> names) const;

  // Of an array.
  size_t size() const;
  template <class Function>
  void forEachItem(Function function) const {
    const size_t end = node(Kind::Array).end;
    for (size_t item = position_ + 1; item < end; item = input_->nodes_[item].end) {
      function(JsonValue(*input_, item));
    }
  }
  template <class Function>
  auto mapItems(Function function) const {
    std::vector<decltype(function(*this))> results;
    results.reserve(size());
    forEachItem([&](JsonValue item) { results.push_back(function(item)); });
    return results;
  }

  // Of an object. A member that is null counts as absent, and a repeated one is refused.
  std::optional<JsonValue> find(std::string_view key) const;
  JsonValue operator[](std::string_view key) const;
  template <class Function>
  void forEachMember(Function function) const {
    const size_t end = node(Kind::Object).end;
    for (size_t key = position_ + 1; key < end; key = input_->nodes_[key + 1].end) {
      function(input_->stringAt(key), JsonValue(*input_, key + 1));
    }
  }

  [[noreturn]] void fail(const std::string& problem) const { input_->fail(position_, problem); }

  // Runs a step that uses this value, and reports here what the host refuses in it.
  template <class Step>
  auto blame(Step step) const {
    try {
      return step();
    } catch (const ArgumentException& refusal) {
      fail(refusal.what());
    }
  }

 private:
  friend class JsonInput;
  using Kind = JsonInput::Kind;

  JsonValue(const JsonInput& input, size_t position) : input_(&input), position_(position) {}
  const JsonInput::Node& node(Kind expected) const;

  const JsonInput* input_;
  size_t position_;
};

}  // namespace Host
