// The smallest add-in: one button that toggles one pane.
#include "platform/host/ui/add_in.h"

namespace {

using namespace Host;

const DockablePaneId kPaneId{Guid("{99999999-2222-3333-4444-555555555555}")};
// Shared at namespace scope because the host creates a new Toggle for each press, which could not
// remember the pane itself. Being weak, it does not keep the pane alive once the host drops it.
std::weak_ptr<DockablePane> pane;

struct App : IExternalApplication, IDockablePaneProvider {
  Result OnStartup(ControlledApplication& host) override {
    host.CreateRibbonTab("Tab");
    host.RegisterDockablePane(kPaneId, "Pane", *this);
    // Must follow the registration, since looking up an unknown id throws.
    pane = host.GetDockablePane(kPaneId);
    // Thrown when the tab and the pane already exist, so a start under another version also makes
    // the host take both back. The host shows the text of a plain string as it is.
    if (host.VersionNumber() != "2023") throw std::string("Wrong version");
    host.CreateRibbonPanel("Tab", "Panel")
        ->AddItem({"toggle", "Toggle", SAMPLE_ADD_IN, "Sample.Toggle", "Sample.NeedsDocument"});
    return Result::Succeeded;
  }
  Result OnShutdown(ControlledApplication& host) override {
    host.GetDockablePane(kPaneId)->Hide();
    return Result::Succeeded;
  }
  void SetupDockablePane(DockablePaneProviderData& data) override { data.VisibleByDefault = false; }
};

struct Toggle : IExternalCommand {
  Result Execute(const ExternalCommandData&, std::string&, ElementSet&) override {
    pane.lock()->IsShown() ? pane.lock()->Hide() : pane.lock()->Show();
    return Result::Succeeded;
  }
};

struct NeedsDocument : IExternalCommandAvailability {
  bool IsCommandAvailable(UIApplication* host, const CategorySet&) override {
    return host->ActiveUIDocument() != nullptr;
  }
};

}  // namespace

void RegisterAddInClasses(ClassRegistry& registry) {
  registry.Add<App>("Sample.App");
  registry.Add<Toggle>("Sample.Toggle");
  registry.Add<NeedsDocument>("Sample.NeedsDocument");
}
