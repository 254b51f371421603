/*
 * Asks the plugged-in source for a pick and turns a missing source or answer into a cancellation.
 */
#include "platform/host/ui/selection.h"

#include "platform/host/core/errors.h"

namespace Host {

Reference Selection::PickObject(ObjectType, const std::string& prompt) const {
  const std::optional<Reference> pick = source_ ? source_(prompt) : std::nullopt;
  if (!pick) throw OperationCanceledException("The pick was cancelled");
  return *pick;
}

}  // namespace Host
