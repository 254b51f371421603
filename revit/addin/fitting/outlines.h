#pragma once

#include <span>

#include "revit/addin/sight/triangles.h"

namespace Vantel::Revit::Wendrel {

struct Edge {
  Host::XYZ from;  // In camera space, like `to`.
  Host::XYZ to;
  bool isDocking;
};

// Closed outlines in one list: each edge ends where the next one of its outline starts.
class Outlines {
 public:
  size_t size() const { return starts_.size() - 1; }
  std::span<const Edge> operator[](size_t outline) const {
    return std::span(edges_).subspan(starts_[outline], starts_[outline + 1] - starts_[outline]);
  }

  void clear() {
    edges_.clear();
    starts_.resize(1);
  }
  // Of the outline that `close` ends.
  void addEdge(const Edge& edge) { edges_.push_back(edge); }
  void close() { starts_.push_back(edges_.size()); }

 private:
  std::vector<Edge> edges_;
  std::vector<size_t> starts_ = {0};
};

// Bit k is set when edge k + 1 of the triangle's region is a docking edge.
using DockingMask = unsigned char;
DockingMask dockingMaskOf(const Triangle& triangle, const SnapshotLib::Scene::Scene3D& scene);

// Adds the part of a sight's triangle that lies ahead of the eye. The cut is no docking edge.
void addOutlineAhead(const Triangle& triangle, DockingMask docking, Outlines& outlines);

// Joins outlines along the docking edges that they share. Two fills that merely meet let the paper
// through where a viewer smooths their edges; within one fill there is no such seam. An outline
// reaches a hole along a docking edge, and comes back the same way. It keeps its memory from one
// join to the next.
class OutlineJoiner {
 public:
  // Valid until the next join.
  const Outlines& join(const Outlines& pieces);

 private:
  using Key = std::array<double, 6>;
  struct Place {
    size_t piece;
    size_t edge;
  };
  struct DockingEdge {
    Key key;
    Place place;
  };

  void walkAround(size_t piece);
  void take(const Place& start, size_t edgesToSkip);
  const DockingEdge* findDockingEdge(const Key& key) const;

  const Outlines* pieces_ = nullptr;
  std::vector<bool> isTaken_;
  std::vector<DockingEdge> dockingEdges_;  // Sorted.
  std::vector<const Edge*> pending_;       // The next one last.
  Outlines joined_;
};

}  // namespace Vantel::Revit::Wendrel
