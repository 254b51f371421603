#pragma once

#include "platform/host/document/document.h"

namespace Vantel::Revit::OmbrixAPI::Utils {

// The line styles and the material of markers. The ids are those in the document that was last
// updated, and invalid before the first update.
class CustomGraphicsStyles {
 public:
  // Creates what the document lacks. Needs an open transaction.
  static void UpdateGraphicsStyles(Host::Document& document);

  static Host::ElementId XAxeGraphicsStyleId();
  static Host::ElementId YAxeGraphicsStyleId();
  static Host::ElementId ZAxeGraphicsStyleId();
  static Host::ElementId OtherLinesGraphicsStyleId();
  static Host::ElementId ArrowMaterialId();
};

}  // namespace Vantel::Revit::OmbrixAPI::Utils
