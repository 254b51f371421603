#pragma once

#include <deque>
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

  // A cell, or a cut along a plane through the eye. A plane is its unit normal, which points
  // inside.
  struct Node {
    Host::XYZ cut = {};
    Node* inside = nullptr;
    Node* outside = nullptr;
    double farthest = INFINITY;  // Of all that is seen in it.
    Node* parent = nullptr;
    int owner = kSky;
    Outline outline = {};
  };
  // Of a triangle on its way down to the cells. Its corners lie in `pieceCorners_`.
  struct Piece {
    Node* node;
    size_t first;
    size_t count;
    size_t of;              // The triangle's position among those searched for.
    bool isInCell = false;  // Then `node` is the cell, found already.
  };
  class Contest;

  Node* addCell(std::span<const Host::XYZ> outline, int owner);
  Node* addEvenCells(const Corners& corners, int halvings);
  Node* join(Node* node, const Host::XYZ& cut, Node* inside, Node* outside);

  void findCells(std::span<const int> triangles, double distance);
  void keepOnlyPendingCorners();
  void passDown(const Piece& piece);
  bool clipCell(const Node& cell, std::span<const Host::XYZ> planes);
  bool isWorthClaiming(const Node& cell) const;
  void claim(Node* cell, std::span<const Host::XYZ> planes, int triangle);
  void measure(Node& cell) const;
  void addPatch(const Node& cell, const Contest& contest, bool isOnTop);

  std::span<const Triangle> triangles_;
  std::deque<Node> nodes_;
  Node* root_;

  // Members, so that their memory is reused. The buffers only grow; their sizes are room.
  std::vector<Piece> pending_;
  std::vector<Piece> stepping_;
  std::vector<Host::XYZ> pieceCorners_;
  size_t piecesEnd_ = 0;
  std::vector<size_t> byFirstCorner_;
  std::vector<Node*> cells_;
  // By triangle searched for: how many of `cells_` are its, and where they end.
  std::vector<size_t> cellsOf_;
  std::vector<size_t> cellsEnd_;
  // When they were asked for in turn: the list, and the triangles in it whose cells are in
  // `cells_`.
  std::span<const int> foundIn_;
  size_t foundFrom_ = 0;
  size_t foundCount_ = 0;
  // What `clipCell` leaves: the cell's own outline, or one of the buffers.
  std::span<const Host::XYZ> clipped_;
  std::array<Outline, 2> clipBuffers_;
  std::vector<double> heights_;
  // Of cells that were cut, for new ones.
  std::vector<Outline> freeOutlines_;
  std::vector<Patch> patches_;
};

}  // namespace Vantel::Revit::Wendrel
