#pragma once

#include <functional>
#include <string>

#include "platform/host/ui/add_in.h"
#include "revit/access/shotpoints/shotpoints_manager.h"
#include "revit/addin/texts/string_constants.h"

// What the requests work on. A document must be open.
namespace Lumivar {

inline Host::Document& activeDocument(Host::UIApplication* uiapp) {
  return *uiapp->ActiveUIDocument()->Document();
}

// In the order in which they were placed.
inline Vantel::Revit::OmbrixAPI::ShotpointList activeViewShotpoints(
    const Host::Document& document) {
  return Vantel::Revit::OmbrixAPI::ShotpointsManager::Instance().GetViewShotpoints(
      &document, document.ActiveView()->Id());
}

inline std::vector<Host::ElementId> idsOf(const Vantel::Revit::OmbrixAPI::ShotpointList& points) {
  std::vector<Host::ElementId> ids;
  for (const auto& point : points) ids.push_back(point->Id());
  return ids;
}

// Makes the change in a transaction named after the add-in, which is rolled back when it throws.
inline void transact(Host::Document& document, const std::string& name,
                     const std::function<void()>& change) {
  Host::Transaction transaction(document, StringConstants::APPLICATION_NAME + " - " + name);
  transaction.Start();
  change();
  transaction.Commit();
}

}  // namespace Lumivar
