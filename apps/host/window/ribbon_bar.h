#pragma once

#include <QTabWidget>
#include <utility>
#include <vector>

#include "platform/host/ui/application.h"

namespace app {

// The tabs, panels and buttons that the add-ins have put on the host's ribbon.
class RibbonBar : public QTabWidget {
 public:
  RibbonBar(Host::Application& host, QWidget* parent);

  // Asks each button's add-in whether it suits the active view.
  void updateAvailability();

 private:
  QWidget* makeTab(const Host::RibbonTab& tab);
  QLayout* makePanel(const Host::RibbonPanel& panel);
  QWidget* makeButton(const Host::PushButtonData& data);

  Host::Application& host_;
  std::vector<std::pair<QWidget*, Host::PushButtonData>> buttons_;
};

}  // namespace app
