#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "platform/host/ui/add_in.h"
#include "revit/addin/panel/manage_panel.h"

namespace Norv::Revit::Wendrel {

// The add-in as the host creates it. It owns the manage panel, and so ends a run when it ends.
class WendrelCameraApp : public Host::IExternalApplication {
 public:
  using Panel = Kestrin::Revit::Wendrel::WendrelCameraManagePanel;

  WendrelCameraApp();
  ~WendrelCameraApp() override;

  // Both are null before start-up.
  static Host::ControlledApplication* getControlledApplication() { return controlledApplication_; }
  static Panel* getDockablePane2() { return dockablePane2_; }
  static void setDockablePane2(Panel* panel) { dockablePane2_ = panel; }

  // A broken "cfg.txt" and a missing picture are thrown, for the host to report.
  Host::Result OnStartup(Host::ControlledApplication& application) override;
  Host::Result OnShutdown(Host::ControlledApplication&) override { return Host::Result::Succeeded; }

  void OnViewActivated(Host::UIApplication* sender, const Host::ViewActivatedEventArgs& args);
  void OnDocumentOpened(Host::UIApplication*, const Host::DocumentOpenedEventArgs&) {}
  void SetupButtons();

 private:
  void initLibraries() const;
  void registerPanel(Host::ControlledApplication& application);

  static Host::ControlledApplication* controlledApplication_;
  // The host's window may take the panel with it when it goes first.
  static QPointer<Panel> dockablePane2_;

  std::string assemblyPath_;
  std::string assemblyDirectory_;
  std::string name_ = "WendrelCameraApp";
  std::shared_ptr<Host::RibbonPanel> ribbonPanel_;
};

}  // namespace Norv::Revit::Wendrel
