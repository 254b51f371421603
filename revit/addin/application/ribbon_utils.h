#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "platform/host/ui/add_in.h"

namespace Kestrin::Revit {

class RibbonUtils {
 public:
  // Throws std::runtime_error when the file holds no picture.
  static QImage GetIcon(const std::string& path);

  // The paths of the two icons start in the folder of the plugin's library.
  static void AddButton(Host::RibbonPanel& panel, const std::string& pluginName,
                        const std::string& pluginAssemblyPath, const std::string& code,
                        const std::string& title, const std::string& tooltip,
                        const std::string& smallIconPath, const std::string& largeIconPath,
                        const std::string& commandClassName,
                        const std::string& availabilityClassName);

  // The tab's panel of that name, which is created when there is none.
  static std::shared_ptr<Host::RibbonPanel> TryCreateRibbonPanel(
      Host::ControlledApplication& application, const std::string& tabName,
      const std::string& groupName);

  // False when the tab exists already.
  static bool TryCreateRibbonTab(Host::ControlledApplication& application,
                                 const std::string& tabName);

  // A panel on a new tab; null when the tab exists already.
  static std::shared_ptr<Host::RibbonPanel> BuildRibbonPanel(
      Host::ControlledApplication& application, const std::string& tabName,
      const std::string& groupName);
};

}  // namespace Kestrin::Revit
