/*
 * Opens the document, starts the add-in on a host and shows the main window until the event loop
 * ends.
 */
#include "apps/host/window/window_run.h"

#include "apps/host/add_in.h"
#include "apps/host/panel_driver.h"
#include "apps/host/toolkit.h"
#include "apps/host/window/main_window.h"

namespace app {

void runWindow(const CommandLine& line) {
  auto document = Host::Document::open(line.document);
  const auto toolkit = startWindowToolkit();
  // Locals go in reverse order: the window before the host it was given, and the host before the
  // toolkit.
  Host::Application host;
  startAddIn(host);
  if (line.outputFolder) {
    PanelDriver(host).setOutputFolder(std::filesystem::absolute(*line.outputFolder));
  }
  MainWindow window(host, std::move(document));
  window.show();
  QApplication::exec();
}

}  // namespace app
