#pragma once

#include <memory>
#include <vector>

#include "platform/host/document/document.h"
#include "revit/access/shotpoints/shotpoint.h"
#include "revit/access/singleton.h"

namespace Vantel::Revit::OmbrixAPI {

using ShotpointList = std::vector<std::shared_ptr<Shotpoint>>;

// Finds and deletes markers. Every call reads the document afresh, and a missing argument gives an
// empty list or false.
class ShotpointsManager : public Singleton<ShotpointsManager> {
 public:
  // In the order in which they were placed; without those whose parent view is gone.
  ShotpointList GetAllShotpoints(const Host::Document* document) const;
  ShotpointList GetViewShotpoints(const Host::Document* document, Host::ElementId viewId) const;

  // These need an open transaction. They skip whatever is no marker, and return whether anything
  // was deleted.
  bool DeleteShotpoints(Host::Document* document,
                        const std::vector<Host::ElementId>& shotpointIds) const;
  bool DeleteShotpoint(Host::Document* document, const std::shared_ptr<Shotpoint>& shotpoint) const;
  bool DeleteShotpoint(Host::Document* document, Host::ElementId shotpointId) const;

 private:
  friend Singleton;
  ShotpointsManager() = default;
};

}  // namespace Vantel::Revit::OmbrixAPI
