#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "platform/host/core/guid.h"

namespace Host {

struct DockablePaneId {
  Guid GUID;

  bool operator==(const DockablePaneId&) const = default;
};

enum class DockPosition { Right = 0, Tabbed = 59421 };
enum class BuiltInPane { ProjectBrowser };

struct DockablePaneState {
  DockPosition Position = DockPosition::Right;
  std::optional<BuiltInPane> TabBehind = {};
};

struct DockablePaneProviderData {
  // A handle of the window's toolkit, which this layer only passes on. wendrel-host takes a
  // QWidget*, which stays the add-in's own.
  std::any Content;
  bool VisibleByDefault = true;
  DockablePaneState InitialState;
};

class IDockablePaneProvider {
 public:
  virtual ~IDockablePaneProvider() = default;
  virtual void SetupDockablePane(DockablePaneProviderData& data) = 0;
};

class DockablePane {
 public:
  DockablePane(DockablePaneId id, std::string title, DockablePaneProviderData data);

  bool IsShown() const { return shown_; }
  void Show() { setShown(true); }
  void Hide() { setShown(false); }

  const DockablePaneId& id() const { return id_; }
  const std::string& title() const { return title_; }
  const DockablePaneProviderData& data() const { return data_; }
  void setShown(bool shown);
  // Called only when the state really changes.
  void onShownChanged(std::function<void(bool shown)> listener) { listener_ = std::move(listener); }

 private:
  DockablePaneId id_;
  std::string title_;
  DockablePaneProviderData data_;
  bool shown_;
  std::function<void(bool)> listener_;
};

}  // namespace Host
