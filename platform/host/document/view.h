#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/document/styles.h"

namespace Host {

// Shows every model element that is not hidden in it. A view that is no View3D is a drawing, such
// as a plan.
class View : public Element {
 public:
  const std::string& Title() const { return Name(); }

  // Throws ArgumentException, and changes nothing, when one of the elements cannot be hidden.
  void HideElements(const std::vector<ElementId>& ids);
  void UnhideElements(const std::vector<ElementId>& ids);

  // The defaults for an element without overrides.
  OverrideGraphicSettings GetElementOverrides(ElementId id) const;
  // Throws ArgumentException for an id of no model element and for a value out of range.
  void SetElementOverrides(ElementId id, const OverrideGraphicSettings& overrides);

  // Both may name elements that have since been deleted.
  const std::set<ElementId>& hiddenIds() const { return hiddenIds_; }
  const std::map<ElementId, OverrideGraphicSettings>& overrides() const { return overrides_; }

 private:
  void requireModelElement(ElementId id) const;

  std::set<ElementId> hiddenIds_;
  std::map<ElementId, OverrideGraphicSettings> overrides_;
};

class View3D : public View {};

}  // namespace Host
