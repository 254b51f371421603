#pragma once

#include <string>

#include "platform/host/ui/add_in.h"

namespace Kestrin::Revit::Wendrel::Commands {

// The ribbon button's command: it shows the manage panel, or hides it. It opens no transaction.
class WendrelCameraCommand : public Host::IExternalCommand {
 public:
  static constexpr const char* Code = "1";
  static constexpr const char* SmallIconRelativePath = "Ico/camera-S.png";
  static constexpr const char* LargeIconRelativePath = "Ico/camera-L.png";
  static constexpr const char* FullClassName =
      "Kestrin.Revit.Wendrel.Commands.WendrelCameraCommand";
  static const std::string& Title();
  static const std::string& Tooltip();

  Host::Result Execute(const Host::ExternalCommandData& commandData, std::string& message,
                       Host::ElementSet& elements) override;
};

// The command is available while the active view is a 3-D view.
class WendrelCameraCommandAvail : public Host::IExternalCommandAvailability {
 public:
  static constexpr const char* FullClassName =
      "Kestrin.Revit.Wendrel.Commands.WendrelCameraCommandAvail";

  bool IsCommandAvailable(Host::UIApplication* application,
                          const Host::CategorySet& selectedCategories) override;
};

}  // namespace Kestrin::Revit::Wendrel::Commands
