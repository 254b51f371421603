/*
 * Keeps whether a pane is shown and reports changes to one listener.
 */
#include "platform/host/ui/dockable_pane.h"

#include <utility>

namespace Host {

DockablePane::DockablePane(DockablePaneId id, std::string title, DockablePaneProviderData data)
    : id_(std::move(id)),
      title_(std::move(title)),
      data_(std::move(data)),
      shown_(data_.VisibleByDefault) {}

void DockablePane::setShown(bool shown) {
  // The new state is stored first, so a listener that asks IsShown gets it.
  if (std::exchange(shown_, shown) != shown && listener_) listener_(shown);
}

}  // namespace Host
