/*
 * Turns faces into numbered triangles, called regions, with their materials, inner edges and
 * stored properties. convertFace numbers a face, addRegions splits it up, and addProperties
 * attaches what was stored for it. Points and materials also go to geometryConverter_. The stored
 * properties of one owner are kept between calls, so a run of faces with the same owner reads them
 * once.
 */
#include "revit/access/export/revit_face_converter.h"

#include <algorithm>
#include <set>

#include "revit/access/export/revit_geometry_converter.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

// In feet.
constexpr double kBoundaryTolerance = 0.001;

using Triangle = std::array<AdvancedXYZ, 3>;
using Corners = std::array<int, 3>;

Triangle triangleOf(const Host::Mesh& mesh, const Corners& corners) {
  const auto vertex = [&](int corner) { return AdvancedXYZ{mesh.Vertices.at(corners[corner])}; };
  return {vertex(0), vertex(1), vertex(2)};
}

// One curve must hold both ends. The diagonal of a rectangular face has its ends on the boundary
// too, but no single side holds both, so it does not count.
bool liesOnBoundary(const Host::XYZ& start, const Host::XYZ& end,
                    const std::vector<Host::CurveLoop>& boundary) {
  const auto holdsBothEnds = [&](const Host::Curve& curve) {
    return curve.Distance(start) < kBoundaryTolerance && curve.Distance(end) < kBoundaryTolerance;
  };
  return std::ranges::any_of(boundary, [&](const Host::CurveLoop& loop) {
    return std::ranges::any_of(loop, holdsBothEnds);
  });
}

// From one vertex of a mesh to another.
using MeshEdge = std::pair<int, int>;

// The edges keep the direction of their triangle. Where neighbours wind alike, they run along a
// shared edge in opposite directions, which innerEdges relies on.
std::set<MeshEdge> edgesOf(const Host::Mesh& mesh) {
  std::set<MeshEdge> edges;
  for (const auto& [a, b, c] : mesh.Triangles) edges.insert({{a, b}, {b, c}, {c, a}});
  return edges;
}

// An edge that no other triangle shares is never inside, though a door's corner may have led it a
// little off its curve.
std::vector<int> innerEdges(const Host::Mesh& mesh, const Corners& reversed,
                            const std::set<MeshEdge>& meshEdges,
                            const std::vector<Host::CurveLoop>& boundary) {
  std::vector<int> edges;
  for (int edge = 1; edge <= 3; ++edge) {
    const int from = reversed[edge - 1], to = reversed[edge % 3];
    // The reversed edge is found only if a neighbour runs that way. For triangles (0, 1, 2) and
    // (2, 1, 3), the first reversed is (2, 1, 0): its edge 2-1 belongs to the second, 1-0 and 0-2
    // to none, so the result is {1}.
    if (meshEdges.contains({from, to}) &&
        !liesOnBoundary(mesh.Vertices[from], mesh.Vertices[to], boundary)) {
      edges.push_back(edge);
    }
  }
  return edges;
}

}  // namespace

void RevitFaceConverter::convertFace(const Host::Face& face) {
  const int faceNumber = static_cast<int>(m_Faces.size()) + 1;
  try {
    // The entry in m_Faces is made before the face is triangulated, so a face that fails still
    // uses up its number. Properties come last, so that a failure there leaves the regions
    // complete.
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
  const std::set<MeshEdge> meshEdges = edgesOf(mesh);
  for (const auto& [a, b, c] : mesh.Triangles) {
    // Counts on across the faces of the element. Storing into m_Regions below is what moves it
    // forward, and the three maps must share the same number.
    const int number = static_cast<int>(m_Regions.size()) + 1;
    // Scenes wind their regions against the host's triangles.
    const Corners reversed{c, b, a};
    const Triangle triangle = triangleOf(mesh, reversed);
    // These are the very points stored in m_Regions. As keys they match without tolerance, so a
    // rounded or recomputed copy would be another point.
    for (const AdvancedXYZ& point : triangle) geometryConverter_.addPoint(point);
    m_RegionsExcludedEdges[number] = innerEdges(mesh, reversed, meshEdges, boundary);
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
