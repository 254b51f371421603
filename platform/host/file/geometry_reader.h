#pragma once

#include <array>

#include "platform/host/document/document.h"
#include "platform/host/file/json_input.h"

namespace Host {

// The "solids" and then the "geometry" of an element or an instance; nothing when it has neither.
// The materials and styles that they name must be in the document already.
std::optional<GeometryElement> readGeometry(JsonValue holder, const Document& document);

// An array of exactly three values.
template <class Value>
std::array<Value, 3> readTriple(JsonValue array, Value (JsonValue::*read)() const) {
  if (array.size() != 3) array.fail("expected three values");
  std::array<Value, 3> values{};
  auto next = values.begin();
  array.forEachItem([&](JsonValue item) { *next++ = (item.*read)(); });
  return values;
}

}  // namespace Host
