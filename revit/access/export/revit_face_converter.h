#pragma once

#include "revit/access/export/revit_converted_element.h"

namespace Vantel::Revit::OmbrixAPI {

class RevitGeometryConverter;

// Turns the faces of one element into triangular regions.
class RevitFaceConverter {
 public:
  using Result = RevitConvertedElement;

  RevitFaceConverter(const Host::Document& document, RevitGeometryConverter& geometryConverter)
      : document_(document), geometryConverter_(geometryConverter) {}

  // A failure ends this face silently. What it has recorded stays, and every region is whole.
  void convertFace(const Host::Face& face);

  const Result::Faces& getFaces() const { return m_Faces; }
  const Result::Regions& getRegions() const { return m_Regions; }
  const Result::ExcludedEdges& getRegionsExcludedEdges() const { return m_RegionsExcludedEdges; }
  const Result::Materials& getMaterials() const { return m_Materials; }
  const Result::Properties& getProperties() const { return m_Properties; }

 private:
  void addRegions(const Host::Face& face, std::vector<int>& regionNumbers);
  void addProperties(const Host::Face& face, int faceNumber);
  void readStoredProperties(Host::ElementId ownerId);

  const Host::Document& document_;
  RevitGeometryConverter& geometryConverter_;
  Host::ElementId storedOwnerId_;
  PropertiesByFace stored_;
  Result::Faces m_Faces;
  Result::Regions m_Regions;
  Result::ExcludedEdges m_RegionsExcludedEdges;
  Result::Materials m_Materials;
  Result::Properties m_Properties;
};

}  // namespace Vantel::Revit::OmbrixAPI
