#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/ui/add_in.h"

namespace Host {

// The running host, which a host program drives without knowing its add-ins. There is one at a
// time, and the thread that uses it is the API thread.
//
// Whatever the code of an add-in throws is caught here, shown through platform::showMessageBox and
// answered as a failure.
class Application final : public ControlledApplication, public UIApplication {
 public:
  explicit Application(std::string versionNumber = "2023");
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application() override;

  // Loads the library, for good, creates its application class and starts it. A library or a class
  // that cannot be found is shown and answered like any other failed start, which leaves no tab,
  // pane or subscription behind.
  Result startAddIn(const std::filesystem::path& library, const std::string& className);
  // Shuts down and destroys the add-ins that started, and forgets their ribbon items, panes and
  // subscriptions. The destructor does the same.
  void shutDownAddIns();

  // Makes a document, such as one from Document::open, the active one in place of the last, and
  // tells the add-ins that it was opened and its view activated. Throws InvalidOperationException
  // while isBusy.
  void activateDocument(std::shared_ptr<Document> document);
  // Throws ArgumentException when the id names no view of the active document.
  void activateView(ElementId viewId);
  // Null while none is open.
  Document* activeDocument() const { return uiDocument_ ? uiDocument_->Document() : nullptr; }

  const std::vector<RibbonTab>& ribbonTabs() const { return contributions_.tabs; }
  bool isAvailable(const PushButtonData& button);
  // Fails without running the command when it is not available.
  Result execute(const PushButtonData& button);

  const std::vector<std::shared_ptr<DockablePane>>& dockablePanes() const {
    return contributions_.panes;
  }

  void setPickSource(PickSource source) { pickSource_ = std::move(source); }

  // Called on the raising thread whenever an external event becomes pending, and at once when one
  // already is. It should post a call of runPendingEvents to the API thread, and do nothing else.
  void setWakeUp(std::function<void()> wakeUp);
  // Runs the pending external events in the order raised, until none is left. False when a handler
  // threw. While isBusy it does nothing, since the outer call gets to them.
  bool runPendingEvents();
  // An external event is running, and may be waiting in a pick or a modal dialog.
  bool isBusy() const { return busy_; }

  UIDocument* ActiveUIDocument() override { return uiDocument_ ? &*uiDocument_ : nullptr; }
  std::string VersionNumber() const override { return versionNumber_; }
  void SubscribeDocumentOpened(EventHandler<DocumentOpenedEventArgs> handler) override;
  void SubscribeViewActivated(EventHandler<ViewActivatedEventArgs> handler) override;
  void CreateRibbonTab(const std::string& tabName) override;
  std::vector<std::shared_ptr<RibbonPanel>> GetRibbonPanels(const std::string& tabName) override;
  std::shared_ptr<RibbonPanel> CreateRibbonPanel(const std::string& tabName,
                                                 const std::string& panelName) override;
  void RegisterDockablePane(const DockablePaneId& id, const std::string& title,
                            IDockablePaneProvider& provider) override;
  std::shared_ptr<DockablePane> GetDockablePane(const DockablePaneId& id) override;

 private:
  // What add-ins have put into the host. It refers to them, and so must go when they do.
  struct Contributions {
    std::vector<EventHandler<DocumentOpenedEventArgs>> documentOpened;
    std::vector<EventHandler<ViewActivatedEventArgs>> viewActivated;
    std::vector<RibbonTab> tabs;
    std::vector<std::shared_ptr<DockablePane>> panes;
  };

  RibbonTab& tabNamed(const std::string& name);

  std::string versionNumber_;
  PickSource pickSource_;
  std::optional<UIDocument> uiDocument_;
  std::vector<std::shared_ptr<IExternalApplication>> addIns_;
  Contributions contributions_;
  bool busy_ = false;
};

}  // namespace Host
