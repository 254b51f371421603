/*
 * Keeps a dock widget and its pane in step: closing the dock hides the pane, and the pane's
 * callback sets the dock's visibility.
 */
#include "apps/host/window/pane_dock.h"

#include "apps/host/add_in.h"

namespace app {

PaneDock::PaneDock(std::shared_ptr<Host::DockablePane> pane, QWidget* parent)
    : QDockWidget(QString::fromStdString(pane->title()), parent), pane_(std::move(pane)) {
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  setWidget(&contentOf(*pane_));
  setVisible(pane_->IsShown());
  pane_->onShownChanged([this](bool shown) { setVisible(shown); });
}

PaneDock::~PaneDock() {
  // The callback captures this, so it is cleared before the dock goes.
  pane_->onShownChanged({});
  widget()->setParent(nullptr);
}

void PaneDock::closeEvent(QCloseEvent*) { pane_->Hide(); }

}  // namespace app
