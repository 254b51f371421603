#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Host {

struct PushButtonData {
  // Unique within the panel, and not shown.
  std::string Name;
  std::string Text;
  // The add-in library that holds both classes.
  std::string AssemblyPath;
  // The full name of an IExternalCommand.
  std::string ClassName;
  // The full name of an IExternalCommandAvailability; empty for a button that is always available.
  std::string AvailabilityClassName = {};
  std::string ToolTip = {};
  // Pictures of the window's toolkit, which this layer only passes on. wendrel-host takes a QImage.
  std::any Image = {};
  std::any LargeImage = {};
};

class RibbonPanel {
 public:
  explicit RibbonPanel(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // Throws ArgumentException when the panel has a button of that name.
  void AddItem(PushButtonData button);

  const std::vector<PushButtonData>& buttons() const { return buttons_; }

 private:
  std::string name_;
  std::vector<PushButtonData> buttons_;
};

struct RibbonTab {
  std::string name;
  std::vector<std::shared_ptr<RibbonPanel>> panels = {};
};

}  // namespace Host
