#pragma once

#include <compare>
#include <functional>

namespace Host {

// Names an element within its document. The id of an element is positive.
class ElementId {
 public:
  static const ElementId InvalidElementId;

  constexpr ElementId() = default;
  constexpr explicit ElementId(int value) : value_(value) {}

  constexpr int IntegerValue() const { return value_; }
  constexpr auto operator<=>(const ElementId&) const = default;

 private:
  int value_ = -1;
};

inline constexpr ElementId ElementId::InvalidElementId;

}  // namespace Host

template <>
struct std::hash<Host::ElementId> {
  size_t operator()(Host::ElementId id) const noexcept { return hash<int>()(id.IntegerValue()); }
};
