#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/host/geometry/reference.h"

namespace Host {

enum class ObjectType { PointOnModel = 4 };

// Answers one pick in the active view, or gives nothing when the user cancels. It may run an event
// loop while it waits. ui/display.h makes the references.
using PickSource = std::function<std::optional<Reference>(const std::string& prompt)>;

class Selection {
 public:
  explicit Selection(const PickSource& source) : source_(source) {}

  // Throws OperationCanceledException when the user cancels, or no source is plugged in.
  Reference PickObject(ObjectType type, const std::string& prompt) const;

 private:
  const PickSource& source_;
};

}  // namespace Host
