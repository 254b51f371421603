#include "config/json/value.h"

#include <utility>

#include "config/json/numbers.h"
#include "platform/base/text.h"

namespace json {
namespace {

constexpr platform::Escapes kStoredEscapes{"\b\t\n\f\r\"\\", "btnfr\"\\"};

}  // namespace

value::value(value_type type, std::string text) : type_(type), payload_(std::move(text)) {}

value::value(std::string_view unescaped)
    : value(value_type::string, kStoredEscapes.apply(unescaped)) {}

value::value(array elements)
    : type_(value_type::array), payload_(std::make_unique<array>(std::move(elements))) {}

value::value(object members)
    : type_(value_type::object), payload_(std::make_unique<object>(std::move(members))) {}

value::value(const value& other) : type_(other.type_), payload_(other.copyPayload()) {}

value::value(value&& other) noexcept
    : type_(std::exchange(other.type_, value_type::none)),
      payload_(std::exchange(other.payload_, {})) {}

value& value::operator=(value other) noexcept {
  type_ = other.type_;
  payload_ = std::move(other.payload_);
  return *this;
}

const std::string& value::text() const {
  const auto* text = std::get_if<std::string>(&payload_);
  if (!text) throw exception("Wrong Type");
  return *text;
}

int value::asInt() const {
  require(value_type::number);
  return toInt(text());
}

double value::asDouble() const {
  require(value_type::number);
  return toDouble(text());
}

const std::string& value::asString() const {
  require(value_type::string);
  return text();
}

array& value::asArray() {
  if (type_ == value_type::null) *this = value(array());
  require(value_type::array);
  return *std::get<std::unique_ptr<array>>(payload_);
}

object& value::asObject() {
  if (type_ == value_type::null) *this = value(object());
  if (type_ != value_type::object) throw exception("Wrong Type or data empty");
  return *std::get<std::unique_ptr<object>>(payload_);
}

value& value::operator[](const std::string& key) { return asObject()[key]; }

const array& value::elements() const {
  require(value_type::array);
  return *std::get<std::unique_ptr<array>>(payload_);
}

const value* value::find(const std::string& key) const {
  if (type_ != value_type::object) return nullptr;
  const object& members = *std::get<std::unique_ptr<object>>(payload_);
  const auto member = members.find(key);
  return member == members.end() ? nullptr : &member->second;
}

value::Payload value::copyPayload() const {
  if (const auto* elements = std::get_if<std::unique_ptr<array>>(&payload_)) {
    return std::make_unique<array>(**elements);
  }
  if (const auto* members = std::get_if<std::unique_ptr<object>>(&payload_)) {
    return std::make_unique<object>(**members);
  }
  return text();
}

void value::require(value_type type) const {
  if (type_ != type) throw exception("Wrong Type");
}

std::string unescape(std::string_view stored) { return kStoredEscapes.undo(stored); }

}  // namespace json
