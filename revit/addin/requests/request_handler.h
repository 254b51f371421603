#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/ui/add_in.h"
#include "revit/access/shotpoints/shotpoints_manager.h"
#include "revit/addin/requests/request.h"

namespace SnapshotLib::Scene {
class Scene3D;
}

namespace Kestrin::Revit::Wendrel {
class WendrelCameraManagePanel;
}

namespace Vantel::Revit::Wendrel {
class ShotCreator;
}

namespace VantelPlugins::Wendrel {

// Acts on the panel's requests when the host allows it, on the interface thread. It is the only
// part of the add-in that changes the document. Its actions need an open document and a panel.
//
// A shot takes two requests. The first selects points, blocks the panel's shot buttons and builds
// the scene. The second hands both to a worker thread, which has them to itself until it unblocks
// the buttons.
class DockableManagePaneRequestHandler : public Host::IExternalEventHandler {
 public:
  using Panel = Kestrin::Revit::Wendrel::WendrelCameraManagePanel;

  explicit DockableManagePaneRequestHandler(Panel* panel = nullptr);
  // Waits for the worker.
  ~DockableManagePaneRequestHandler() override;

  Request& getRequest() { return m_Request; }
  Panel* getParent2() const { return m_Parent2; }
  void setParent2(Panel* panel) { m_Parent2 = panel; }

  std::string GetName() const override { return m_Name; }
  // Without an open document the request stays in its slot.
  void Execute(Host::UIApplication* uiapp) override;

  void ClearShotpoints(Host::UIApplication* uiapp);
  // Lets the user pick a point; a single one replaces those of the view. False when they cancel.
  bool SetShotpoint(Host::UIApplication* uiapp, bool single);
  void PickPoint(Host::UIApplication* uiapp, const Host::Reference& reference);
  void SetShotpointsVisability(Host::UIApplication* uiapp, bool isVisible);
  void OpenCameraSelectionDialog(Host::UIApplication* uiapp, bool onlyNewShots);
  void UpdateLocation(Host::UIApplication* uiapp);
  void MakeScene(Host::UIApplication* uiapp);
  // Starts the worker on those of the view's points, in the view's order.
  void MakeShots(Host::UIApplication* uiapp, const std::vector<Host::ElementId>& shotpointIds);

 private:
  using Shotpoint = Vantel::Revit::OmbrixAPI::Shotpoint;
  using ShotpointList = Vantel::Revit::OmbrixAPI::ShotpointList;
  using ShotCreator = Vantel::Revit::Wendrel::ShotCreator;
  struct Run;

  void placeShotpoints(Host::UIApplication* uiapp, bool single);
  // In one transaction, so that a failure loses no point.
  void placePoint(Host::UIApplication* uiapp, const Host::Reference& reference, bool replaceOthers);
  // Those of the active view, gathered again only once the document or its view has changed since.
  size_t countViewShotpoints(const Host::Document& document);
  void makeLastShot(Host::UIApplication* uiapp);
  void makeSelectedShots(Host::UIApplication* uiapp);
  void browseShots(Host::UIApplication* uiapp);
  bool ensureOutputFolder();
  void selectAndMakeScene(Host::UIApplication* uiapp, const ShotpointList& points);
  // Clears the last run's status. Reports a failure of the step under that code, and gives the shot
  // buttons back.
  void guardShotStep(const char* code, const std::function<void()>& step);

  // On the worker thread.
  void MakeShots(Run run);
  void shootPoint(Run& run, size_t index);
  // Lets the scene and the selection go, and gives the shot buttons back.
  void endRun(Run& run) noexcept;
  // Says what failed, and which of the files that it placed stay, as far as memory allows.
  void reportFailure(std::exception_ptr failure,
                     const std::vector<std::filesystem::path>& placed = {}) noexcept;
  // The first failure of a progress thread since the last call. It fails the point being shot.
  std::exception_ptr takeProgressFailure();
  // On a thread of its own for each point. Once the point is done, a stop ends its last wait.
  void ProgressHandling(std::stop_token stop, std::future<void> pointIsDone);

  std::string m_Name = "Wendrel manage panel handler";
  Request m_Request;
  Panel* m_Parent2;
  std::unique_ptr<SnapshotLib::Scene::Scene3D> scene_;
  std::vector<Host::ElementId> selectedShotpoints_;
  // The number of a view's shot points in a revision of the document, so that placing many points
  // does not gather them all again for each.
  struct PointCount {
    uint64_t revision = 0;
    Host::ElementId view;
    size_t count = 0;
  };
  PointCount pointCount_;
  // The done mark of the point being shot; each point gets a new one.
  std::promise<void> workIsDone_;
  std::mutex progressFailureMutex_;
  std::exception_ptr progressFailure_;
  // Last, so that it is joined while all that it uses is still there.
  std::jthread worker_;
};

}  // namespace VantelPlugins::Wendrel
