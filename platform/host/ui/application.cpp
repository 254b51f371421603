/*
 * Starts add-ins from shared libraries, keeps what they contribute, and runs their commands,
 * handlers and external events. Classes are created by name when needed: the library registers
 * them in a new registry, and the object is cast to the interface wanted. The guarded helper turns
 * exceptions into a message box and false, so results start out as failures and change only when a
 * call returns. Contributions are held apart from the add-in objects, so that a failed start can
 * be undone and a shutdown can drop them first.
 */
#include "platform/host/ui/application.h"

#include <dlfcn.h>

#include <algorithm>
#include <utility>

#include "platform/base/failure.h"
#include "platform/base/message_box.h"
#include "platform/base/text.h"
#include "platform/host/ui/event_queue.h"

namespace Host {
namespace {

// Call it only inside a catch block, since a bare throw with no current exception ends the
// program. Rethrowing lets one function sort out the types, including the plain strings that
// add-ins may throw.
std::string describeCurrentException() {
  try {
    throw;
  } catch (const std::exception& error) {
    return platform::describeFailure(error);
  } catch (const std::string& text) {
    return text;
  } catch (const std::wstring& text) {
    return platform::toUtf8(text);
  } catch (...) {
    return "Unknown failure";
  }
}

// Runs code of an add-in. False when it threw, which the user has then been told.
template <class Call>
bool guarded(const std::string& caption, Call call) {
  try {
    call();
    return true;
  } catch (...) {
    platform::showMessageBox(caption, describeCurrentException());
    return false;
  }
}

// The library is never unloaded: the add-in's threads and singletons may outlive any object of it.
ClassRegistry classesOf(const std::filesystem::path& library) {
  // Opening a library that is already loaded gives the same handle, so doing this for each class
  // looked up does not load it again.
  void* handle = dlopen(library.c_str(), RTLD_LAZY);
  void* entry = handle ? dlsym(handle, "RegisterAddInClasses") : nullptr;
  if (!entry) throw FileException(dlerror());
  ClassRegistry registry;
  reinterpret_cast<decltype(&RegisterAddInClasses)>(entry)(registry);
  return registry;
}

template <class Interface>
std::shared_ptr<Interface> create(const std::filesystem::path& library, const std::string& name) {
  // The cast gives null both for an unknown name and for a class of another kind, so one check
  // covers the two.
  auto object = std::dynamic_pointer_cast<Interface>(classesOf(library).create(name));
  if (!object) throw FileException(library.string() + ": no suitable class is named " + name);
  return object;
}

// Takes the handlers by value, since one of them may subscribe another.
template <class Args>
void notify(std::vector<EventHandler<Args>> handlers, UIApplication* sender, const Args& args) {
  // Each handler is guarded by itself, so one that throws does not keep the rest from being told.
  for (const auto& handler : handlers) guarded("Add-in", [&] { handler(sender, args); });
}

}  // namespace

Application::Application(std::string versionNumber) : versionNumber_(std::move(versionNumber)) {
  // Made first, the queue also outlives an application that is static.
  EventQueue::instance();
}

Application::~Application() {
  // Detached first, so that an event raised during the shutdown no longer calls into the host
  // program.
  setWakeUp(nullptr);
  shutDownAddIns();
}

Result Application::startAddIn(const std::filesystem::path& library, const std::string& className) {
  const Contributions before = contributions_;
  std::shared_ptr<IExternalApplication> addIn;
  Result result = Result::Failed;
  guarded(className, [&] {
    addIn = create<IExternalApplication>(library, className);
    // A throw from the library, the lookup or OnStartup skips this assignment and leaves Failed.
    result = addIn->OnStartup(*this);
  });
  if (result == Result::Succeeded) {
    addIns_.push_back(std::move(addIn));
  } else {
    // Restored while addIn is still alive, so handlers that refer to the add-in go before it does.
    contributions_ = before;
  }
  return result;
}

void Application::shutDownAddIns() {
  // The contributions are still in place here, because OnShutdown may look up its panes. They are
  // cleared next, and the add-ins they may refer to are destroyed last.
  for (const auto& addIn : addIns_) guarded("Add-in", [&] { addIn->OnShutdown(*this); });
  contributions_ = {};
  addIns_.clear();
}

void Application::activateDocument(std::shared_ptr<Document> document) {
  // A running event may hold the UIDocument, which the emplace below would destroy under it.
  if (busy_) throw InvalidOperationException("The document is in use by an add-in");
  if (!document || !document->ActiveView()) throw ArgumentException("The document has no view");
  uiDocument_.emplace(document, pickSource_);
  notify(contributions_.documentOpened, this, {document.get()});
  // Read again after the handlers have run, so a view that one of them made active is kept.
  activateView(document->ActiveView()->Id());
}

void Application::activateView(ElementId viewId) {
  Document* document = activeDocument();
  if (!document) throw ArgumentException("No document is open");
  document->setActiveView(viewId);
  notify(contributions_.viewActivated, this, {document, document->ActiveView()});
}

bool Application::isAvailable(const PushButtonData& button) {
  if (button.AvailabilityClassName.empty()) return true;
  // Stays false when the class cannot be created or its check throws, which disables the button.
  bool available = false;
  guarded(button.Text, [&] {
    available =
        create<IExternalCommandAvailability>(button.AssemblyPath, button.AvailabilityClassName)
            ->IsCommandAvailable(this, {});
  });
  return available;
}

Result Application::execute(const PushButtonData& button) {
  Result result = Result::Failed;
  if (!isAvailable(button)) return result;
  std::string message;
  ElementSet elements;
  guarded(button.Text, [&] {
    const auto command = create<IExternalCommand>(button.AssemblyPath, button.ClassName);
    result = command->Execute({this}, message, elements);
  });
  // Only a failure shows the message; text left by a command that succeeded is dropped.
  if (result == Result::Failed && !message.empty()) platform::showMessageBox(button.Text, message);
  return result;
}

void Application::setWakeUp(std::function<void()> wakeUp) {
  EventQueue::instance().setWakeUp(std::move(wakeUp));
}

bool Application::runPendingEvents() {
  // A nested call finds true and leaves at once without resetting the flag, which belongs to the
  // outer call.
  if (std::exchange(busy_, true)) return true;
  bool allSucceeded = true;
  // The queue is asked again after each handler, so events raised meanwhile run in this same call.
  while (const auto event = EventQueue::instance().pop()) {
    IExternalEventHandler& handler = event->handler();
    // Unlike &&, this still runs the handler after an earlier one has failed.
    allSucceeded &= guarded(handler.GetName(), [&] { handler.Execute(this); });
  }
  busy_ = false;
  return allSucceeded;
}

void Application::SubscribeDocumentOpened(EventHandler<DocumentOpenedEventArgs> handler) {
  contributions_.documentOpened.push_back(std::move(handler));
}

void Application::SubscribeViewActivated(EventHandler<ViewActivatedEventArgs> handler) {
  contributions_.viewActivated.push_back(std::move(handler));
}

void Application::CreateRibbonTab(const std::string& tabName) {
  if (std::ranges::count(contributions_.tabs, tabName, &RibbonTab::name) > 0) {
    throw ArgumentException("The ribbon has a tab \"" + tabName + "\" already");
  }
  contributions_.tabs.push_back({tabName});
}

std::vector<std::shared_ptr<RibbonPanel>> Application::GetRibbonPanels(const std::string& tabName) {
  return tabNamed(tabName).panels;
}

std::shared_ptr<RibbonPanel> Application::CreateRibbonPanel(const std::string& tabName,
                                                            const std::string& panelName) {
  // Has to be a reference, or the new panel would go into a copy and not into the tab.
  auto& panels = tabNamed(tabName).panels;
  if (std::ranges::count(panels, panelName, &RibbonPanel::Name) > 0) {
    throw ArgumentException("The ribbon tab has a panel \"" + panelName + "\" already");
  }
  return panels.emplace_back(std::make_shared<RibbonPanel>(panelName));
}

void Application::RegisterDockablePane(const DockablePaneId& id, const std::string& title,
                                       IDockablePaneProvider& provider) {
  if (std::ranges::count(contributions_.panes, id, &DockablePane::id) > 0) {
    throw ArgumentException("The pane " + id.GUID.ToString() + " is registered already");
  }
  DockablePaneProviderData data;
  // Runs before the pane is added, so a provider that throws leaves nothing registered, and one
  // that looks up its own pane here does not find it.
  provider.SetupDockablePane(data);
  contributions_.panes.push_back(std::make_shared<DockablePane>(id, title, std::move(data)));
}

std::shared_ptr<DockablePane> Application::GetDockablePane(const DockablePaneId& id) {
  const auto found = std::ranges::find(contributions_.panes, id, &DockablePane::id);
  if (found != contributions_.panes.end()) return *found;
  throw ArgumentException("The pane " + id.GUID.ToString() + " is not registered");
}

// The reference points into the vector of tabs, so it must not be kept across a CreateRibbonTab,
// which may move them.
RibbonTab& Application::tabNamed(const std::string& name) {
  const auto found = std::ranges::find(contributions_.tabs, name, &RibbonTab::name);
  if (found != contributions_.tabs.end()) return *found;
  throw ArgumentException("The ribbon has no tab \"" + name + "\"");
}

}  // namespace Host
