/*
 * Handles a click on the ribbon button and tells the host when the button may be used. The command
 * finds the pane by its id through the application pointer that WendrelCameraApp stores at
 * start-up, so it keeps no state of its own.
 */
#include "revit/addin/application/camera_command.h"

#include <typeinfo>

#include "platform/base/failure.h"
#include "revit/addin/application/camera_app.h"
#include "revit/addin/panel/manage_panel.h"
#include "revit/addin/support/message_box_utils.h"
#include "revit/addin/texts/string_constants.h"

namespace Kestrin::Revit::Wendrel::Commands {

const std::string& WendrelCameraCommand::Title() {
  return StringConstants::RIBBON_BUTTON_HALVANE_TITLE;
}

const std::string& WendrelCameraCommand::Tooltip() {
  return StringConstants::RIBBON_BUTTON_HALVANE_TOOLTIP;
}

Host::Result WendrelCameraCommand::Execute(const Host::ExternalCommandData&, std::string&,
                                           Host::ElementSet&) {
  try {
    auto* host = Norv::Revit::Wendrel::WendrelCameraApp::getControlledApplication();
    // Without a started app there is no pane, and the command fails without a message.
    const auto pane = host ? host->GetDockablePane(WendrelCameraManagePanel::GetPaneId()) : nullptr;
    if (!pane) return Host::Result::Failed;
    pane->IsShown() ? pane->Hide() : pane->Show();
    return Host::Result::Succeeded;
  } catch (const Host::ArgumentException& error) {
    // Only an ArgumentException is reported and turned into a failed result; other exceptions pass
    // on to the host.
    VantelPlugins::Utils::reportFailure(platform::describeFailure(error), "C100");
    return Host::Result::Failed;
  }
}

bool WendrelCameraCommandAvail::IsCommandAvailable(Host::UIApplication* application,
                                                   const Host::CategorySet&) {
  const Host::UIDocument* active = application ? application->ActiveUIDocument() : nullptr;
  const Host::View* view = active ? active->Document()->ActiveView().get() : nullptr;
  // typeid compares the exact dynamic type, so a class derived from View3D would not count, as it
  // would with dynamic_cast. The null check must come first, since typeid throws on a dereferenced
  // null pointer.
  return view && typeid(*view) == typeid(Host::View3D);
}

}  // namespace Kestrin::Revit::Wendrel::Commands
