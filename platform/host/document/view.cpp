/*
 * Keeps the hidden elements and graphic overrides of a view. Input is checked before anything is
 * stored, so a refused call leaves the view as it was. Hiding works on a copy of the set that is
 * handed over whole, while overrides record an undo step that stores the old settings again.
 */
#include "platform/host/document/view.h"

#include "platform/host/document/document.h"

namespace Host {

void View::HideElements(const std::vector<ElementId>& ids) {
  for (const ElementId id : ids) requireModelElement(id);
  std::set<ElementId> hiddenIds = hiddenIds_;
  hiddenIds.insert(ids.begin(), ids.end());
  change(hiddenIds_, std::move(hiddenIds));
}

void View::UnhideElements(const std::vector<ElementId>& ids) {
  std::set<ElementId> hiddenIds = hiddenIds_;
  // Ids are not checked: erasing one that is not hidden does nothing, so ids of deleted elements
  // pass.
  for (const ElementId id : ids) hiddenIds.erase(id);
  change(hiddenIds_, std::move(hiddenIds));
}

OverrideGraphicSettings View::GetElementOverrides(ElementId id) const {
  const auto found = overrides_.find(id);
  return found == overrides_.end() ? OverrideGraphicSettings() : found->second;
}

void View::SetElementOverrides(ElementId id, const OverrideGraphicSettings& overrides) {
  requireModelElement(id);
  checkedLineWeight(overrides.ProjectionLineWeight);
  checkedTransparency(overrides.Transparency);

  const auto store = [this, id](const OverrideGraphicSettings& settings) {
    // Erased first because emplace would keep an existing entry. Default settings then leave no
    // entry at all.
    overrides_.erase(id);
    if (settings != OverrideGraphicSettings()) overrides_.emplace(id, settings);
  };
  recordUndo([store, old = GetElementOverrides(id)] { store(old); });
  store(overrides);
}

void View::requireModelElement(ElementId id) const {
  if (Document().GetElement<ModelElement>(id)) return;
  throw ArgumentException("No model element has the id " + std::to_string(id.IntegerValue()));
}

}  // namespace Host
