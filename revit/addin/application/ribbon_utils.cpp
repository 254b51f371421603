/*
 * Helpers for building the add-in's ribbon: a tab, a panel on it and a button with its icons. The
 * creating methods accept or report what already exists, so callers can choose whether to share a
 * tab.
 */
#include "revit/addin/application/ribbon_utils.h"

#include "revit/addin/support/pictures.h"

namespace Kestrin::Revit {

QImage RibbonUtils::GetIcon(const std::string& path) { return Lumivar::readPicture(path); }

void RibbonUtils::AddButton(Host::RibbonPanel& panel, const std::string& pluginName,
                            const std::string& pluginAssemblyPath, const std::string& code,
                            const std::string& title, const std::string& tooltip,
                            const std::string& smallIconPath, const std::string& largeIconPath,
                            const std::string& commandClassName,
                            const std::string& availabilityClassName) {
  // Icon paths are joined to this folder: a library in "/addins/cam" and "Ico/camera-S.png" give
  // "/addins/cam/Ico/camera-S.png". An absolute icon path would replace the folder.
  const std::filesystem::path folder = std::filesystem::path(pluginAssemblyPath).parent_path();
  // The internal name is composed, as in "WendrelCameraApp.PushButtonData.1", so each button of a
  // plugin needs its own code.
  Host::PushButtonData button{pluginName + ".PushButtonData." + code, title, pluginAssemblyPath,
                              commandClassName};
  // Both pictures are read before AddItem, so an unreadable one throws without leaving a half-made
  // button on the panel.
  button.Image = GetIcon(folder / smallIconPath);
  button.LargeImage = GetIcon(folder / largeIconPath);
  button.AvailabilityClassName = availabilityClassName;
  button.ToolTip = tooltip;
  panel.AddItem(std::move(button));
}

std::shared_ptr<Host::RibbonPanel> RibbonUtils::TryCreateRibbonPanel(
    Host::ControlledApplication& application, const std::string& tabName,
    const std::string& groupName) {
  // The name must match exactly, and the first match is returned along with any buttons it already
  // has.
  for (const auto& panel : application.GetRibbonPanels(tabName)) {
    if (panel->Name() == groupName) return panel;
  }
  return application.CreateRibbonPanel(tabName, groupName);
}

bool RibbonUtils::TryCreateRibbonTab(Host::ControlledApplication& application,
                                     const std::string& tabName) {
  try {
    application.CreateRibbonTab(tabName);
    return true;
  } catch (const Host::ArgumentException&) {
    return false;
  }
}

// Stricter than calling the two steps separately, as the app's start-up does in order to accept a
// tab that is already there.
std::shared_ptr<Host::RibbonPanel> RibbonUtils::BuildRibbonPanel(
    Host::ControlledApplication& application, const std::string& tabName,
    const std::string& groupName) {
  if (!TryCreateRibbonTab(application, tabName)) return nullptr;
  return TryCreateRibbonPanel(application, tabName, groupName);
}

}  // namespace Kestrin::Revit
