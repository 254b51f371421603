#pragma once

#include <QDockWidget>
#include <memory>

#include "platform/host/ui/dockable_pane.h"

namespace app {

// Shows an add-in's pane. It borrows the content, and hands it back when it is destroyed.
class PaneDock : public QDockWidget {
 public:
  PaneDock(std::shared_ptr<Host::DockablePane> pane, QWidget* parent);
  ~PaneDock() override;

 private:
  void closeEvent(QCloseEvent* event) override;

  std::shared_ptr<Host::DockablePane> pane_;
};

}  // namespace app
