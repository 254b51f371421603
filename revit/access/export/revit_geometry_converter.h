#pragma once

#include <utility>
#include <vector>

#include "revit/access/export/numbered_set.h"
#include "revit/access/export/revit_converted_element.h"

namespace Vantel::Revit::OmbrixAPI {

// Triangulates elements, and gathers the points and the materials that they use.
class RevitGeometryConverter {
 public:
  using Points = NumberedSet<AdvancedXYZ, AdvancedXYZ::Hash>;
  using ConvertedElements = std::vector<std::pair<Host::ElementId, RevitConvertedElement>>;

  // Reads faces and solids, also within instances but not within their instances. An element
  // without faces is not kept.
  void convertElement(const Host::Element& element);

  void addPoint(const AdvancedXYZ& point) { points_.add(point); }
  void addMaterialId(Host::ElementId id) { materials_.add(id); }

  const Points& getPoints() const { return points_; }
  // May hold the invalid id.
  const NumberedSet<Host::ElementId>& getMaterials() const { return materials_; }
  // In the order of conversion.
  const ConvertedElements& getConvertedElements() const { return elements_; }

 private:
  Host::Options options_{.ComputeReferences = true};
  Points points_;
  NumberedSet<Host::ElementId> materials_;
  ConvertedElements elements_;
};

}  // namespace Vantel::Revit::OmbrixAPI
