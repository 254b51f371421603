#pragma once

#include "platform/host/ui/application.h"

class QWidget;

namespace app {

// Starts the add-in that lies in "../addin" from the running program. Throws std::runtime_error
// with the reason when the start fails.
void startAddIn(Host::Application& host);

// The widget stays the add-in's own.
QWidget& contentOf(const Host::DockablePane& pane);

}  // namespace app
