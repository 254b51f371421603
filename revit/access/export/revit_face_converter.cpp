#include "revit/access/export/revit_face_converter.h"

#include <algorithm>

#include "revit/access/export/revit_geometry_converter.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

// In feet.
constexpr double kBoundaryTolerance = 0.001;

using Triangle = std::array<AdvancedXYZ, 3>;

// Scenes wind their regions against the host's triangles.
Triangle reversedTriangle(const Host::Mesh& mesh, const std::array<int, 3>& corners) {
  const auto vertex = [&](int corner) { return AdvancedXYZ{mesh.Vertices.at(corners[corner])}; };
  return {vertex(2), vertex(1), vertex(0)};
}

bool liesOnBoundary(const Host::XYZ& start, const Host::XYZ& end,
                    const std::vector<Host::CurveLoop>& boundary) {
  const auto holdsBothEnds = [&](const Host::Curve& curve) {
    return curve.Distance(start) < kBoundaryTolerance && curve.Distance(end) < kBoundaryTolerance;
  };
  return std::ranges::any_of(boundary, [&](const Host::CurveLoop& loop) {
    return std::ranges::any_of(loop, holdsBothEnds);
  });
}

std::vector<int> innerEdges(const Triangle& triangle,
                            const std::vector<Host::CurveLoop>& boundary) {
  std::vector<int> edges;
  for (int edge = 1; edge <= 3; ++edge) {
    if (!liesOnBoundary(triangle[edge - 1], triangle[edge % 3], boundary)) edges.push_back(edge);
  }
  return edges;
}

}  // namespace

void RevitFaceConverter::convertFace(const Host::Face& face) {
  const int faceNumber = static_cast<int>(m_Faces.size()) + 1;
  try {
    addRegions(face, m_Faces[faceNumber]);
    addProperties(face, faceNumber);
  } catch (const std::exception&) {
    // One bad face must not cost the whole scene.
  }
}

void RevitFaceConverter::addRegions(const Host::Face& face, std::vector<int>& regionNumbers) {
  const Host::Mesh mesh = face.Triangulate();
  const bool hasOwnMaterial = face.MaterialElementId() != Host::ElementId::InvalidElementId;
  const Host::ElementId materialId =
      hasOwnMaterial ? face.MaterialElementId() : mesh.MaterialElementId;
  geometryConverter_.addMaterialId(materialId);

  const std::vector<Host::CurveLoop> boundary = face.GetEdgesAsCurveLoops();
  for (const auto& corners : mesh.Triangles) {
    const int number = static_cast<int>(m_Regions.size()) + 1;
    const Triangle triangle = reversedTriangle(mesh, corners);
    for (const AdvancedXYZ& point : triangle) geometryConverter_.addPoint(point);
    m_RegionsExcludedEdges[number] = innerEdges(triangle, boundary);
    m_Regions[number] = triangle;
    m_Materials[number] = materialId;
    regionNumbers.push_back(number);
  }
}

void RevitFaceConverter::addProperties(const Host::Face& face, int faceNumber) {
  const Host::Reference reference = face.Reference();
  if (reference.ElementId != storedOwnerId_) readStoredProperties(reference.ElementId);
  const auto found = stored_.find(reference.ConvertToStableRepresentation(document_));
  if (found != stored_.end() && !found->second.empty()) m_Properties[faceNumber] = found->second;
}

// Notes the owner first, so that a text that cannot be read is not tried again for every face.
void RevitFaceConverter::readStoredProperties(Host::ElementId ownerId) {
  storedOwnerId_ = ownerId;
  stored_.clear();
  if (const auto owner = document_.GetElement(ownerId)) {
    stored_ = FacesManager::Instance().readAllFaces(*owner);
  }
}

}  // namespace Vantel::Revit::OmbrixAPI
