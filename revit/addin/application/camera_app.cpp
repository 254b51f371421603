/*
 * Starts the add-in inside the host: it loads the texts, checks the host's version, sets up the
 * libraries and then adds the ribbon panel, the dockable pane and the button. The texts come first
 * because the message, the titles and the captions are taken from them or shown after them. The
 * application pointer and the pane are kept in static members, through which the button's command
 * reaches them without an instance of the app. The exported function at the end registers the
 * classes under the names the host uses to create them.
 */
#include "revit/addin/application/camera_app.h"

#include <charconv>
#include <functional>

#include "localizer/wrapper/double.h"
#include "localizer/wrapper/localizer.h"
#include "revit/addin/application/camera_command.h"
#include "revit/addin/application/ribbon_utils.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/support/main_cfg.h"
#include "revit/addin/support/message_box_utils.h"
#include "revit/addin/support/string_utils.h"
#include "revit/addin/texts/localizer.h"
#include "revit/addin/texts/string_constants.h"

using Kestrin::Revit::Wendrel::Commands::WendrelCameraCommand;
using Kestrin::Revit::Wendrel::Commands::WendrelCameraCommandAvail;

namespace Norv::Revit::Wendrel {
namespace {

using Kestrin::Revit::RibbonUtils;
using VantelPlugins::Utils::MessageBoxUtils;
using VantelPlugins::Utils::StringUtils;

constexpr const char* kVersion = " 1.00.40902";

// from_chars reads the leading digits only, so "2024" gives 2024 and "2023.1" gives 2023. Text
// without leading digits leaves the year at 0, which is refused.
bool isSupported(const std::string& hostVersion) {
  int year = 0;
  std::from_chars(hostVersion.data(), hostVersion.data() + hostVersion.size(), year);
  return year >= 2023 && year <= 2025;
}

// The result of creating the tab is ignored because an existing tab will do. The version is part
// of the panel's title, so a panel made under another version's title is not reused.
std::shared_ptr<Host::RibbonPanel> createRibbonPanel(Host::ControlledApplication& application) {
  const std::string& tab = StringConstants::RIBBON_TAB_TITLE;
  RibbonUtils::TryCreateRibbonTab(application, tab);
  return RibbonUtils::TryCreateRibbonPanel(application, tab,
                                           StringConstants::RIBBON_GROUP_TITLE + " " + kVersion);
}

}  // namespace

Host::ControlledApplication* WendrelCameraApp::controlledApplication_ = nullptr;
QPointer<WendrelCameraApp::Panel> WendrelCameraApp::dockablePane2_;

WendrelCameraApp::WendrelCameraApp()
    : assemblyPath_(Lumivar::addInPath()), assemblyDirectory_(Lumivar::addInFolder()) {}

// If the host has already destroyed the panel, the QPointer is null and the delete does nothing.
// Clearing the application pointer makes a later command fail instead of using a stale pointer.
WendrelCameraApp::~WendrelCameraApp() {
  delete dockablePane2_;
  controlledApplication_ = nullptr;
}

Host::Result WendrelCameraApp::OnStartup(Host::ControlledApplication& application) {
  // When Init fails, the string constants keep the values they already have.
  if (VantelPlugins::LocaleUtils::Localizer::Init()) StringConstants::Localize();
  // Checked before anything is registered, so a refused host gets no tab, pane or event handler.
  if (!isSupported(application.VersionNumber())) {
    MessageBoxUtils::ShowMessageBox(
        "LC101 The plugin is not designed for the current version of Revit.");
    return Host::Result::Failed;
  }
  controlledApplication_ = &application;
  initLibraries();

  ribbonPanel_ = createRibbonPanel(application);
  if (!ribbonPanel_) return Host::Result::Failed;
  registerPanel(application);
  // Both handlers are bound to this, so the app object must live as long as the host can raise
  // these events.
  application.SubscribeViewActivated(std::bind_front(&WendrelCameraApp::OnViewActivated, this));
  application.SubscribeDocumentOpened(std::bind_front(&WendrelCameraApp::OnDocumentOpened, this));
  // Dereferences ribbonPanel_, so it must follow the null check above.
  SetupButtons();
  return Host::Result::Succeeded;
}

void WendrelCameraApp::OnViewActivated(Host::UIApplication*,
                                       const Host::ViewActivatedEventArgs& args) {
  // The pane may already be gone, and an event may carry no document.
  if (dockablePane2_ && args.Document) showProjectLocation(*dockablePane2_, *args.Document);
}

// The host finds both classes by these name strings, so they must equal the ones passed to
// RegisterAddInClasses.
void WendrelCameraApp::SetupButtons() {
  using Command = WendrelCameraCommand;
  RibbonUtils::AddButton(*ribbonPanel_, name_, assemblyPath_, Command::Code, Command::Title(),
                         Command::Tooltip(), Command::SmallIconRelativePath,
                         Command::LargeIconRelativePath, Command::FullClassName,
                         WendrelCameraCommandAvail::FullClassName);
}

void WendrelCameraApp::initLibraries() const {
  Vantel::Revit::Wendrel::MainCfg::Instance().Init();
  const std::wstring folder = StringUtils::ToStlWstring(assemblyDirectory_);
  VantelLibs::Localizer::Init(StringUtils::ToStlWstring(StringConstants::APPLICATION_NAME), folder);
  VantelLibs::Double::Init(folder);
}

void WendrelCameraApp::registerPanel(Host::ControlledApplication& application) {
  // QPointer only observes the panel; the destructor is what deletes it.
  dockablePane2_ = new Panel;
  // The name must be set before GetPaneName is called for the registration.
  Panel::SetPaneName(StringConstants::APPLICATION_NAME);
  application.RegisterDockablePane(Panel::GetPaneId(), Panel::GetPaneName(), *dockablePane2_);
}

}  // namespace Norv::Revit::Wendrel

// C linkage keeps the exported name unmangled, so it can be looked up as plain text.
extern "C" void RegisterAddInClasses(Host::ClassRegistry& registry) {
  registry.Add<Norv::Revit::Wendrel::WendrelCameraApp>("Norv.Revit.Wendrel.WendrelCameraApp");
  registry.Add<WendrelCameraCommand>(WendrelCameraCommand::FullClassName);
  registry.Add<WendrelCameraCommandAvail>(WendrelCameraCommandAvail::FullClassName);
}
