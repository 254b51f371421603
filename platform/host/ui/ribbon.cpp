/*
 * Adds buttons to a ribbon panel in call order, and leaves the panel unchanged when a name is
 * taken.
 */
#include "platform/host/ui/ribbon.h"

#include <algorithm>

#include "platform/host/core/errors.h"

namespace Host {

void RibbonPanel::AddItem(PushButtonData button) {
  if (std::ranges::count(buttons_, button.Name, &PushButtonData::Name) > 0) {
    throw ArgumentException("The ribbon panel has a button \"" + button.Name + "\" already");
  }
  buttons_.push_back(std::move(button));
}

}  // namespace Host
