#pragma once

#include <cstdint>
#include <span>

#include "revit/addin/sight/triangles.h"

namespace Vantel::Revit::Wendrel {

// For every direction ahead of the eye, the nearest of the triangles put in so far. It takes no
// samples: the half of the sphere is cut along the triangles' own edges into convex cells, each
// with one owner, so nothing wider than a billionth of a radian slips through. A map that has
// grown very large leaves specks with their farther owner, and so may hide too little, but never
// too much.
//
// Triangles are known by their positions in a list like that of a `Sight`. Of two in one plane the
// later lies on top, but does not hide the other.
class DepthMap {
 public:
  static constexpr int kSky = -1;

  // A piece of a triangle within one cell.
  struct Patch {
    int owner;
    bool isOnTop;
    double size;   // In steradians.
    double depth;  // Of its nearest corner; infinite when the owner hides it.
  };

  // The list must outlive the map.
  explicit DepthMap(std::span<const Triangle> triangles);

  // False when all of it is hidden already. Near ones should come first, and `distance` is that of
  // the triangle's nearest point.
  bool insert(int triangle, double distance);

  // Valid until the next call.
  std::span<const Patch> patchesOf(int triangle);
  // Of the `k`th of the triangles. Asked for them in turn, from a list that stays as it is
  // meanwhile, it searches the map for several at once, which is faster. Also valid until the
  // next call.
  std::span<const Patch> patchesOf(std::span<const int> triangles, size_t k);

 private:
  // Unit vectors, in order around a convex piece of the sphere.
  using Outline = std::vector<Host::XYZ>;

  // Nodes are known by their positions in `nodes_`. The root comes first.
  using NodeId = uint32_t;
  static constexpr NodeId kRoot = 0;

  // A cell, or a cut along a plane through the eye. A plane is its unit normal, which points
  // inside. Only what the search reads is here, so that a node is small.
  struct Node {
    Host::XYZ cut = {};
    double farthest = INFINITY;  // Of all that is seen in it.
    NodeId inside = kRoot;
    // Of a cell: its position in `cells_`.
    uint32_t outside = 0;

    // The root is no one's child.
    bool isCell() const { return inside == kRoot; }
  };
  struct Cell {
    int owner = kSky;
    Outline outline = {};
  };
  // Of a triangle on its way down to the cells. Its corners lie in `pieceCorners_`.
  struct Piece {
    NodeId node;
    uint32_t first;
    uint32_t of;  // The triangle's position among those searched for.
    uint32_t count;
    bool isInCell = false;  // Then `node` is the cell, found already.
  };
  class Contest;

  NodeId addCell(std::span<const Host::XYZ> outline, int owner);
  NodeId addEvenCells(const Corners& corners, int halvings);
  NodeId addNode();
  NodeId join(NodeId node, const Host::XYZ& cut, NodeId inside, NodeId outside);
  Cell& cellOf(NodeId node) { return cells_[nodes_[node].outside]; }

  void findCells(std::span<const int> triangles, double distance);
  void keepOnlyPendingCorners();
  // Writes where the piece goes on from `next`, and returns the end of that.
  Piece* passDown(const Piece& piece, Piece* next);
  bool clipCell(const Cell& cell, std::span<const Host::XYZ> planes);
  bool isWorthClaiming(const Cell& cell) const;
  void claim(NodeId cell, std::span<const Host::XYZ> planes, int triangle);
  void measure(NodeId cell);
  void addPatch(int owner, std::span<const Host::XYZ> piece, const Contest& contest, bool isOnTop);

  std::span<const Triangle> triangles_;
  std::vector<Node> nodes_;
  // By node; the root's is itself.
  std::vector<NodeId> parents_;
  std::vector<Cell> cells_;
  // Places in `cells_` of cells that were cut, with their outlines' memory, for new ones.
  std::vector<uint32_t> freeCells_;

  // Members, so that their memory is reused. The buffers only grow; their sizes are room.
  // A stack of pieces, which ends at `pendingEnd_`.
  std::vector<Piece> pending_;
  size_t pendingEnd_ = 0;
  std::vector<Piece> stepping_;
  std::vector<Host::XYZ> pieceCorners_;
  size_t piecesEnd_ = 0;
  std::vector<size_t> byFirstCorner_;
  std::vector<NodeId> found_;
  // By triangle searched for: how many of `found_` are its, and where they end.
  std::vector<size_t> cellsOf_;
  std::vector<size_t> cellsEnd_;
  // When they were asked for in turn: the list, and the triangles in it whose cells are in
  // `found_`.
  std::span<const int> foundIn_;
  size_t foundFrom_ = 0;
  size_t foundCount_ = 0;
  // What `clipCell` leaves: the cell's own outline, or the second buffer, so that the first is free
  // for a further cut.
  std::span<const Host::XYZ> clipped_;
  std::array<Outline, 2> clipBuffers_;
  std::vector<double> heights_;
  std::vector<Patch> patches_;
};

}  // namespace Vantel::Revit::Wendrel
