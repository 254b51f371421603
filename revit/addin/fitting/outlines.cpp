/*
 * Cuts triangles at the eye plane and merges pieces that share docking edges into larger outlines.
 * The mask from dockingMaskOf goes into addOutlineAhead, which stores a flag with each edge;
 * OutlineJoiner::join then sorts the flagged edges and walks from piece to piece across them.
 * Neighbours are matched by exact coordinates, so a shared edge must have bit-identical ends in
 * both pieces and run in opposite directions.
 */
#include "revit/addin/fitting/outlines.h"

#include <algorithm>
#include <tuple>

#include "revit/addin/sight/sight.h"

namespace Vantel::Revit::Wendrel {
namespace {

using Host::XYZ;

// The same to the bit for both triangles at an edge.
XYZ crossingOfEyePlane(const XYZ& ahead, const XYZ& behind) {
  // The caller passes the corner ahead first whichever way the edge runs, so both neighbours do
  // the same arithmetic. With ahead.Z = -3 and behind.Z = 1 the factor is -3 / -4 = 0.75.
  XYZ crossing = ahead + (behind - ahead) * (ahead.Z / (ahead.Z - behind.Z));
  crossing.Z = 0;
  return crossing;
}

std::array<double, 6> keyOf(const XYZ& a, const XYZ& b) { return {a.X, a.Y, a.Z, b.X, b.Y, b.Z}; }

}  // namespace

DockingMask dockingMaskOf(const Triangle& triangle, const SnapshotLib::Scene::Scene3D& scene) {
  DockingMask docking = 0;
  for (const int edge : *triangle.regionIn(scene).getDockingEdges()) {
    // Edges 1 and 3 give 0b101. A number outside 1 to 3 sets no bit.
    if (edge >= 1 && edge <= 3) docking |= 1 << (edge - 1);
  }
  return docking;
}

void addOutlineAhead(const Triangle& triangle, DockingMask docking, Outlines& outlines) {
  // Four is the most: one corner behind leaves two corners and two crossings. Two behind leave
  // three edges.
  std::array<Edge, 4> outline;
  size_t size = 0;
  for (int k = 0; k < 3; ++k) {
    const XYZ &from = triangle.corners[k], &to = triangle.corners[(k + 1) % 3];
    const bool isDocking = (docking >> k & 1) != 0;
    const bool isFromAhead = Camera::isAhead(from), isToAhead = Camera::isAhead(to);
    if (isFromAhead) outline[size++] = {from, {}, isDocking};
    if (isFromAhead && !isToAhead) outline[size++] = {crossingOfEyePlane(from, to), {}, false};
    // This is the remainder of edge k, so it keeps the flag. The cut that starts at the other
    // crossing does not.
    if (isToAhead && !isFromAhead) outline[size++] = {crossingOfEyePlane(to, from), {}, isDocking};
  }
  for (size_t k = 0; k < size; ++k) {
    outline[k].to = outline[(k + 1) % size].from;
    outlines.addEdge(outline[k]);
  }
  // With all corners behind, this closes an empty outline, so each call adds exactly one.
  outlines.close();
}

const Outlines& OutlineJoiner::join(const Outlines& pieces) {
  // The walk keeps pointers into `pieces`, which must not be the result of the last join, since
  // that is cleared next.
  pieces_ = &pieces;
  joined_.clear();
  dockingEdges_.clear();
  // A single piece has nothing to join to, and is its own outline.
  if (pieces.size() > 1) {
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
      for (size_t k = 0; k < pieces[piece].size(); ++k) {
        const Edge& edge = pieces[piece][k];
        if (edge.isDocking) dockingEdges_.push_back({keyOf(edge.from, edge.to), {piece, k}});
      }
    }
  }
  // Of the edges with one key, the first is found.
  std::ranges::sort(dockingEdges_, [](const DockingEdge& a, const DockingEdge& b) {
    return std::tie(a.key, a.place.piece, a.place.edge) <
           std::tie(b.key, b.place.piece, b.place.edge);
  });
  isTaken_.assign(pieces.size(), false);
  for (size_t piece = 0; piece < pieces.size(); ++piece) {
    if (!isTaken_[piece]) walkAround(piece);
  }
  return joined_;
}

// An edge that leads into a free piece is replaced by the other edges of that piece.
void OutlineJoiner::walkAround(size_t piece) {
  take({piece, 0}, /*edgesToSkip=*/0);
  while (!pending_.empty()) {
    const Edge& edge = *pending_.back();
    // `edge` refers to the piece, not to the stack, so it outlives the pop.
    pending_.pop_back();
    const DockingEdge* opposite =
        edge.isDocking ? findDockingEdge(keyOf(edge.to, edge.from)) : nullptr;
    if (opposite && !isTaken_[opposite->place.piece]) {
      // The skipped edge is the opposite one. If edge 1 of piece A meets edge 2 of piece B, the
      // outline becomes A0, B0, B1, A2.
      take(opposite->place, /*edgesToSkip=*/1);
    } else {
      joined_.addEdge(edge);
    }
  }
  joined_.close();
}

void OutlineJoiner::take(const Place& start, size_t edgesToSkip) {
  const std::span<const Edge> piece = (*pieces_)[start.piece];
  isTaken_[start.piece] = true;
  // Pushed backwards, so that the edges are popped in outline order.
  for (size_t k = piece.size(); k-- > edgesToSkip;) {
    pending_.push_back(&piece[(start.edge + k) % piece.size()]);
  }
}

const OutlineJoiner::DockingEdge* OutlineJoiner::findDockingEdge(const Key& key) const {
  const auto found = std::ranges::lower_bound(dockingEdges_, key, {}, &DockingEdge::key);
  return found != dockingEdges_.end() && found->key == key ? &*found : nullptr;
}

}  // namespace Vantel::Revit::Wendrel
