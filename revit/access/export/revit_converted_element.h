#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "revit/access/storage/faces_manager.h"

namespace Vantel::Revit::OmbrixAPI {

// A point as a key: equal to another only when all three coordinates are, without tolerance.
struct AdvancedXYZ : Host::XYZ {
  struct Hash {
    size_t operator()(const AdvancedXYZ& point) const {
      const std::hash<double> hash;
      return hash(point.X) + hash(point.Y) + hash(point.Z);
    }
  };
};

// The triangles of one element. Faces and regions are numbered from 1 within the element.
class RevitConvertedElement {
 public:
  // By face number.
  using Faces = std::map<int, std::vector<int>>;
  using Properties = std::map<int, FaceProperties>;
  // By region number. The excluded edges, from 1 to 3, are those that lie inside the face.
  using Regions = std::map<int, std::array<AdvancedXYZ, 3>>;
  using Materials = std::map<int, Host::ElementId>;
  using ExcludedEdges = std::map<int, std::vector<int>>;

  const Faces& getFaces() const { return m_Faces; }
  void setFaces(Faces faces) { m_Faces = std::move(faces); }
  const Regions& getRegions() const { return m_Regions; }
  void setRegions(Regions regions) { m_Regions = std::move(regions); }
  const Materials& getMaterials() const { return m_Materials; }
  void setMaterials(Materials materials) { m_Materials = std::move(materials); }
  const ExcludedEdges& getRegionsExcludedEdges() const { return m_RegionsExcludedEdges; }
  void setRegionsExcludedEdges(ExcludedEdges edges) { m_RegionsExcludedEdges = std::move(edges); }
  // Only of the faces that have any.
  const Properties& getFaceProperties() const { return m_FaceProperties; }
  void setFaceProperties(Properties properties) { m_FaceProperties = std::move(properties); }

 private:
  Faces m_Faces;
  Regions m_Regions;
  Materials m_Materials;
  ExcludedEdges m_RegionsExcludedEdges;
  Properties m_FaceProperties;
};

}  // namespace Vantel::Revit::OmbrixAPI
