/*
 * Finds the markers in a document and deletes them. Listing collects the DirectShape instances and
 * leaves it to Shotpoint::Init to tell which of them are readable markers; the list for one view
 * is that list filtered. Both single deletions end in DeleteShotpoints, which tests the ids
 * against the document before it deletes.
 */
#include "revit/access/shotpoints/shotpoints_manager.h"

#include <typeinfo>

#include "platform/host/document/collector.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

// The typeid comparison turns away an element of a class derived from DirectShape, even if it
// carries the entity. The null test comes first, since typeid of a dereferenced null pointer
// throws.
bool isDeletableMarker(const Host::Document& document, Host::ElementId id) {
  const auto shape = document.GetElement<Host::DirectShape>(id);
  return shape && typeid(*shape) == typeid(Host::DirectShape) && Shotpoint::IsShotpoint(shape);
}

}  // namespace

ShotpointList ShotpointsManager::GetAllShotpoints(const Host::Document* document) const {
  if (!document) return {};
  const auto shapes = Host::FilteredElementCollector(*document)
                          .OfClass<Host::DirectShape>()
                          .WhereElementIsNotElementType()
                          .ToElements<Host::DirectShape>();
  ShotpointList shotpoints;
  for (const auto& shape : shapes) {
    if (auto shotpoint = Shotpoint::Init(shape)) shotpoints.push_back(std::move(shotpoint));
  }
  return shotpoints;
}

ShotpointList ShotpointsManager::GetViewShotpoints(const Host::Document* document,
                                                   Host::ElementId viewId) const {
  if (viewId == Host::ElementId::InvalidElementId) return {};
  ShotpointList shotpoints = GetAllShotpoints(document);
  // View() needs no null test, because Init gives no shot point for a marker without a valid
  // parent view.
  std::erase_if(shotpoints,
                [&](const auto& point) { return point->Options()->View()->Id() != viewId; });
  return shotpoints;
}

bool ShotpointsManager::DeleteShotpoints(Host::Document* document,
                                         const std::vector<Host::ElementId>& shotpointIds) const {
  if (!document) return false;
  std::vector<Host::ElementId> markerIds = shotpointIds;
  // One foreign id does not stop the rest: of a marker and a wall, the marker is deleted and the
  // result is true.
  std::erase_if(markerIds, [&](Host::ElementId id) { return !isDeletableMarker(*document, id); });
  if (markerIds.empty()) return false;
  document->Delete(markerIds);
  return true;
}

bool ShotpointsManager::DeleteShotpoint(Host::Document* document,
                                        const std::shared_ptr<Shotpoint>& shotpoint) const {
  return shotpoint && shotpoint->IsValid() && DeleteShotpoint(document, shotpoint->Id());
}

bool ShotpointsManager::DeleteShotpoint(Host::Document* document,
                                        Host::ElementId shotpointId) const {
  return DeleteShotpoints(document, {shotpointId});
}

}  // namespace Vantel::Revit::OmbrixAPI
