#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/document/document.h"
#include "platform/host/ui/dockable_pane.h"
#include "platform/host/ui/external_event.h"
#include "platform/host/ui/ribbon.h"
#include "platform/host/ui/selection.h"

// The host as an add-in sees it, and the classes that an add-in offers in return.
//
// Throughout this layer, operations in PascalCase are the seam that add-ins call, where an adapter
// for another CAD program would go. Those in camelCase serve the host program and the layer itself.
namespace Host {

enum class Result { Failed = -1, Succeeded = 0 };

class UIDocument {
 public:
  UIDocument(std::shared_ptr<Host::Document> document, const PickSource& pickSource)
      : document_(std::move(document)), selection_(pickSource) {}

  // Never null.
  Host::Document* Document() const { return document_.get(); }
  const Host::Selection& Selection() const { return selection_; }

 private:
  std::shared_ptr<Host::Document> document_;
  Host::Selection selection_;
};

// What commands and event handlers work with.
class UIApplication {
 public:
  virtual ~UIApplication() = default;
  // Null while no document is open.
  virtual UIDocument* ActiveUIDocument() = 0;
};

struct DocumentOpenedEventArgs {
  Host::Document* Document;
};

struct ViewActivatedEventArgs {
  Host::Document* Document;
  std::shared_ptr<View> ActiveView;
};

template <class Args>
using EventHandler = std::function<void(UIApplication* sender, const Args& args)>;

// What an add-in sets itself up with. A name or an id that is taken where one is created, or
// unknown where one is looked up, is an ArgumentException.
class ControlledApplication {
 public:
  virtual ~ControlledApplication() = default;

  virtual std::string VersionNumber() const = 0;
  virtual void SubscribeDocumentOpened(EventHandler<DocumentOpenedEventArgs> handler) = 0;
  virtual void SubscribeViewActivated(EventHandler<ViewActivatedEventArgs> handler) = 0;

  virtual void CreateRibbonTab(const std::string& tabName) = 0;
  virtual std::vector<std::shared_ptr<RibbonPanel>> GetRibbonPanels(const std::string& tabName) = 0;
  virtual std::shared_ptr<RibbonPanel> CreateRibbonPanel(const std::string& tabName,
                                                         const std::string& panelName) = 0;

  // Calls the provider's SetupDockablePane at once, and does not keep the provider.
  virtual void RegisterDockablePane(const DockablePaneId& id, const std::string& title,
                                    IDockablePaneProvider& provider) = 0;
  virtual std::shared_ptr<DockablePane> GetDockablePane(const DockablePaneId& id) = 0;
};

// The root of the classes that the host creates by name.
class AddInClass {
 public:
  virtual ~AddInClass() = default;
};

class IExternalApplication : public AddInClass {
 public:
  virtual Result OnStartup(ControlledApplication& application) = 0;
  virtual Result OnShutdown(ControlledApplication& application) = 0;
};

struct ExternalCommandData {
  UIApplication* Application;
};

using ElementSet = std::vector<ElementId>;
using CategorySet = std::vector<BuiltInCategory>;

// A command opens its own transactions. When it fails, the host shows its message, if there is one.
class IExternalCommand : public AddInClass {
 public:
  virtual Result Execute(const ExternalCommandData& commandData, std::string& message,
                         ElementSet& elements) = 0;
};

class IExternalCommandAvailability : public AddInClass {
 public:
  virtual bool IsCommandAvailable(UIApplication* application,
                                  const CategorySet& selectedCategories) = 0;
};

// The classes of one add-in library, by their full dotted names.
class ClassRegistry {
 public:
  template <class Class>
  void Add(const std::string& fullName) {
    factories_[fullName] = [] { return std::make_shared<Class>(); };
  }

  // Null for an unknown name.
  std::shared_ptr<AddInClass> create(const std::string& fullName) const;

 private:
  std::map<std::string, std::function<std::shared_ptr<AddInClass>()>> factories_;
};

}  // namespace Host

// Every add-in library defines this function, and adds its application, command and availability
// classes in it. The host may call it any number of times.
extern "C" void RegisterAddInClasses(Host::ClassRegistry& registry);
