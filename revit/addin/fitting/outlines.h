#pragma once

#include <span>

#include "revit/addin/sight/triangles.h"

namespace Vantel::Revit::Wendrel {

struct Edge {
  Host::XYZ from;  // In camera space, like `to`.
  Host::XYZ to;
  bool isDocking;
};

// Each edge ends where the next one starts.
using Outline = std::vector<Edge>;

// The part of a sight's triangle that lies ahead of the eye. The cut is no docking edge.
Outline outlineAhead(const Triangle& triangle, const SnapshotLib::Scene::Scene3D& scene);

// Joins outlines along the docking edges that they share. Two fills that merely meet let the paper
// through where a viewer smooths their edges; within one fill there is no such seam. An outline
// reaches a hole along a docking edge, and comes back the same way.
std::vector<Outline> joinOutlines(std::span<const Outline> pieces);

}  // namespace Vantel::Revit::Wendrel
