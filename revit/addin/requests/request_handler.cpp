/*
 * Runs the panel's requests, one for each call of Execute, and keeps what has to last between the
 * two requests of a shot. The first goes through selectAndMakeScene, which stores the ids of the
 * chosen points and has the scene built; the second reaches makeSelectedShots, which starts the
 * shots from those ids. Both run under guardShotStep, so a failure in either drops the scene and
 * the selection together.
 */
#include "revit/addin/requests/request_handler.h"

#include "model/scene/scene.h"
#include "platform/base/failure.h"
#include "revit/addin/dialogs/camera_selection_dialog.h"
#include "revit/addin/dialogs/image_browse_dialog.h"
#include "revit/addin/panel/manage_panel.h"
#include "revit/addin/requests/active_document.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/support/message_box_utils.h"

namespace VantelPlugins::Wendrel {
namespace {

using Halvane::CameraSelectionDialog;
using Handler = DockableManagePaneRequestHandler;
using Lumivar::activeDocument;
using Lumivar::activeViewShotpoints;

// Reports a failure of the step under that code, once what the step leaves is let go, which gives
// the memory back when that was short. False when there was one.
bool guard(
    const char* code, const std::function<void()>& step,
    const std::function<void()>& letGo = [] {}) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    letGo();
    Utils::reportFailure(platform::describeFailure(error), code);
    return false;
  }
}

void saveContextPictures(Host::Document& document, const CameraSelectionDialog& dialog) {
  const auto& changed = dialog.GetCamerasContextChanged();
  // Without this an empty transaction would be made each time the dialog closes with no context
  // changed.
  if (changed.empty()) return;
  Lumivar::transact(document, StringConstants::TRANSACTION_SHOTPOINT_CREATION, [&] {
    for (const auto& point : changed) point->SetContextFilepath(point->Options()->Context());
  });
}

}  // namespace

Handler::DockableManagePaneRequestHandler(Panel* panel) : m_Parent2(panel) {}

// Defined here, where scene.h makes Scene3D a complete type. The header only declares it, and the
// unique_ptr needs the full type to delete it.
Handler::~DockableManagePaneRequestHandler() = default;

void Handler::Execute(Host::UIApplication* uiapp) {
  if (!uiapp || !uiapp->ActiveUIDocument()) return;
  // Take empties the slot before the action runs. A request made meanwhile is therefore kept for
  // the next call, and an action that throws is not repeated.
  switch (m_Request.Take()) {
    case RequestId::ClearShotpoints:
      return ClearShotpoints(uiapp);
    case RequestId::PickShotpoint:
      return placeShotpoints(uiapp, /*single=*/true);
    case RequestId::PickShotpoints:
      return placeShotpoints(uiapp, /*single=*/false);
    case RequestId::SelectCameras:
      return OpenCameraSelectionDialog(uiapp, /*onlyNewShots=*/false);
    case RequestId::SelectNewCameras:
      return OpenCameraSelectionDialog(uiapp, /*onlyNewShots=*/true);
    case RequestId::MakeLastShot:
      return makeLastShot(uiapp);
    case RequestId::BrowseShots:
      return browseShots(uiapp);
    case RequestId::ShowShotpoints:
      return SetShotpointsVisability(uiapp, /*isVisible=*/true);
    case RequestId::HideShotpoints:
      return SetShotpointsVisability(uiapp, /*isVisible=*/false);
    case RequestId::MakeShots:
      return makeSelectedShots(uiapp);
    case RequestId::UpdateLocation:
      return UpdateLocation(uiapp);
    case RequestId::None:
      return;
  }
}

void Handler::OpenCameraSelectionDialog(Host::UIApplication* uiapp, bool onlyNewShots) {
  Host::Document& document = activeDocument(uiapp);
  CameraSelectionDialog dialog(activeViewShotpoints(document),
                               onlyNewShots ? m_Parent2->GetOutputFolder() : "",
                               m_Parent2->window());
  const int result = dialog.exec();
  // OK only saves the changed context pictures; Yes saves them and goes on to shoot. Any other
  // result does neither. Plain guard is enough for OK, which touches neither the scene nor the
  // shot buttons.
  if (result == CameraSelectionDialog::OK) {
    guard("E101", [&] { saveContextPictures(document, dialog); });
  } else if (result == CameraSelectionDialog::Yes && ensureOutputFolder()) {
    guardShotStep("E102", [&] {
      saveContextPictures(document, dialog);
      if (!dialog.GetCameras().empty()) selectAndMakeScene(uiapp, dialog.GetCameras());
    });
  }
}

void Handler::UpdateLocation(Host::UIApplication* uiapp) {
  showProjectLocation(*m_Parent2, activeDocument(uiapp));
}

void Handler::makeLastShot(Host::UIApplication* uiapp) {
  if (!ensureOutputFolder()) return;
  guardShotStep("E103", [&] {
    const ShotpointList points = activeViewShotpoints(activeDocument(uiapp));
    // The points come in the order of placing, so the last one is the newest. A view without
    // points gets no scene.
    if (!points.empty()) selectAndMakeScene(uiapp, {points.back()});
  });
}

void Handler::makeSelectedShots(Host::UIApplication* uiapp) {
  guardShotStep("E104", [&] {
    // The ids come from an earlier request. If that one failed, guardShotStep has cleared them,
    // and a request to make shots then does nothing.
    if (!selectedShotpoints_.empty()) MakeShots(uiapp, selectedShotpoints_);
  });
}

void Handler::browseShots(Host::UIApplication* uiapp) {
  std::filesystem::path folder = m_Parent2->GetOutputFolder();
  // The folder of the document stands in when the output folder is not there. When that is no
  // folder either, no dialog opens.
  if (!Lumivar::isFolder(folder)) {
    folder = std::filesystem::path(activeDocument(uiapp).PathName()).parent_path();
  }
  if (!Lumivar::isFolder(folder)) return;
  Kestrin::Revit::Wendrel::ImageBrowseDialog(folder, m_Parent2->window()).exec();
}

bool Handler::ensureOutputFolder() {
  // The user is asked only when the folder that is set does not exist. On false the callers stop
  // before any scene is built.
  return Lumivar::isFolder(m_Parent2->GetOutputFolder()) || m_Parent2->chooseOutputFolder();
}

void Handler::selectAndMakeScene(Host::UIApplication* uiapp, const ShotpointList& points) {
  selectedShotpoints_ = Lumivar::idsOf(points);
  MakeScene(uiapp);
}

// A step that fails starts no worker, so that the scene is nobody's then.
void Handler::guardShotStep(const char* code, const std::function<void()>& step) {
  m_Parent2->SetStatusLabel(Kestrin::Revit::Wendrel::statusLine(""));
  const auto letGo = [this] {
    scene_.reset();
    selectedShotpoints_.clear();
  };
  // The buttons are given back here only after a failure. After a success they stay as the step
  // left them, since a worker may still be using the scene and gives them back itself.
  if (!guard(code, step, letGo)) m_Parent2->BlockButtons(false);
}

}  // namespace VantelPlugins::Wendrel
