#include "revit/addin/sight/depth_map.h"

#include <algorithm>
#include <utility>

namespace Vantel::Revit::Wendrel {
namespace {

using Host::XYZ;
using Outline = std::vector<XYZ>;

// In radians. Far above the rounding noise along an edge that two triangles share.
constexpr double kThinnest = 1e-9;
// Planes that differ by less than this share of their distance are one.
constexpr double kCoplanar = 1e-6;
// The empty map has 4 << kHalvings cells, so that a row of slats makes no long chain of cuts.
constexpr int kHalvings = 8;
// Crossing bars make cells by the million. From this many nodes on, the map is no longer cut for
// a speck: half a degree squared, in steradians.
constexpr size_t kAmpleNodes = 500'000;
constexpr double kSpeck = 7.6e-5;
// Pieces that go down the map at once.
constexpr size_t kSideBySide = 8;
// Triangles whose cells are searched for at once, when their patches are asked for in turn.
constexpr size_t kAtOnce = 8;

// Its product with a direction is 1 / the depth at which that meets the triangle's plane.
XYZ nearnessOf(const Triangle& triangle) {
  const XYZ normal = areaNormal(triangle.corners);
  return normal / normal.Dot(triangle.corners[0]);
}

double depthAlong(const XYZ& direction, const XYZ& nearness) {
  return 1 / std::max(nearness.Dot(direction), 0.0);
}

// The planes through the eye and the edges.
std::array<XYZ, 3> sidesOf(const Corners& corners) {
  const auto& [a, b, c] = corners;
  return {(b - a).Cross(a).Normalized(), (c - b).Cross(b).Normalized(),
          (a - c).Cross(c).Normalized()};
}

// Which sides of a plane through the eye a convex piece reaches, from the heights of its corners.
struct Reach {
  bool above = false;
  bool below = false;
};

// Leaves the heights in `heights`, which has room for them all.
Reach measureHeights(std::span<const XYZ> outline, const XYZ& plane, double* heights) {
  Reach reach;
  for (size_t k = 0; k < outline.size(); ++k) {
    const double h = heights[k] = plane.Dot(outline[k]);
    reach.above |= h > kThinnest;
    reach.below |= h < -kThinnest;
  }
  return reach;
}

// How many corners each part of a cut has.
struct Parts {
  size_t above = 0;
  size_t below = 0;
};

// What lies above and what lies below a plane through the eye, from the heights of the corners
// over it. Either may be left out; each needs room for twice the corners. A corner within
// `kThinnest` of the plane goes to both.
Parts cut(std::span<const XYZ> outline, const double* heights, XYZ* above, XYZ* below) {
  Parts parts;
  for (size_t from = outline.size() - 1, to = 0; to < outline.size(); from = to++) {
    const double a = heights[from], b = heights[to];
    if (std::min(a, b) < -kThinnest && std::max(a, b) > kThinnest) {
      const XYZ crossing = (outline[from] * std::abs(b) + outline[to] * std::abs(a)).Normalized();
      if (above) above[parts.above++] = crossing;
      if (below) below[parts.below++] = crossing;
    }
    if (above && b >= -kThinnest) above[parts.above++] = outline[to];
    if (below && b <= kThinnest) below[parts.below++] = outline[to];
  }
  return parts;
}

// Grows a buffer to hold at least `size` values; it never shrinks.
template <typename T>
T* roomFor(std::vector<T>& buffer, size_t size) {
  if (buffer.size() < size) buffer.resize(std::max(size, 2 * buffer.size()));
  return buffer.data();
}

// Cells are small enough to count as flat.
double sizeOf(std::span<const XYZ> outline) {
  XYZ area;
  for (size_t k = 2; k < outline.size(); ++k) {
    area = area + areaNormal({outline[0], outline[k - 1], outline[k]});
  }
  return area.Length() / 2;
}

}  // namespace

// One triangle against the owner of a cell.
class DepthMap::Contest {
 public:
  Contest(std::span<const Triangle> triangles, int triangle)
      : triangles_(triangles), triangle_(triangle), nearness_(nearnessOf(triangles[triangle])) {
    std::ranges::copy(sidesOf(triangles[triangle].corners), onTop_.begin());
    underneath_ = onTop_;
  }

  void meet(int owner) {
    if (owner == std::exchange(owner_, owner)) return;
    const XYZ lead = owner == kSky ? XYZ() : nearness_ - nearnessOf(triangles_[owner]);
    isByDepth_ = lead.Dot(lead) > kCoplanar * kCoplanar * nearness_.Dot(nearness_);
    onTop_.back() = lead.Normalized();
    underneath_.back() = -onTop_.back();
  }

  // Otherwise it lies in the owner's plane, or against the sky.
  bool isByDepth() const { return isByDepth_; }
  bool canBe(bool onTop) const { return isByDepth_ || onTop == (triangle_ >= owner_); }
  double depthAt(const XYZ& direction) const { return depthAlong(direction, nearness_); }

  // The planes through the eye and its edges, which enclose it.
  std::span<const XYZ> sides() const { return std::span(onTop_).first(3); }
  // When it is by depth: the plane in which both are equally far. It points to where the triangle
  // lies on top.
  const XYZ& lead() const { return onTop_.back(); }
  // They enclose the directions in which the triangle lies on top, or underneath.
  std::span<const XYZ> planesWhere(bool onTop) const {
    return std::span(onTop ? onTop_ : underneath_).first(isByDepth_ ? 4 : 3);
  }

 private:
  std::span<const Triangle> triangles_;
  int triangle_;
  XYZ nearness_;
  int owner_ = kSky;
  bool isByDepth_ = false;
  // The sides, and the plane in which both are equally far.
  std::array<XYZ, 4> onTop_;
  std::array<XYZ, 4> underneath_;
};

DepthMap::DepthMap(std::span<const Triangle> triangles) : triangles_(triangles) {
  constexpr XYZ kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
  const NodeId root = addNode();
  const auto half = [&](const XYZ& x) {
    const NodeId node = addNode();
    const NodeId inside = addEvenCells({kZ, x, kY}, kHalvings);
    return join(node, kY, inside, addEvenCells({kZ, x, -kY}, kHalvings));
  };
  const NodeId inside = half(kX);
  join(root, kX, inside, half(-kX));
}

bool DepthMap::insert(int triangle, double distance) {
  foundIn_ = {};
  findCells(std::span(&triangle, 1), distance * (1 - kCoplanar));
  if (found_.empty()) return false;
  Contest contest(triangles_, triangle);
  bool shows = false;
  for (const NodeId node : found_) {
    const Cell& cell = cellOf(node);
    contest.meet(cell.owner);
    if (!clipCell(cell, contest.planesWhere(true))) continue;
    shows = true;
    if (contest.canBe(true) && isWorthClaiming(cell)) {
      claim(node, contest.planesWhere(true), triangle);
    }
  }
  return shows;
}

std::span<const DepthMap::Patch> DepthMap::patchesOf(int triangle) {
  foundIn_ = {};
  const auto patches = patchesOf(std::span(&triangle, 1), 0);
  foundIn_ = {};
  return patches;
}

std::span<const DepthMap::Patch> DepthMap::patchesOf(std::span<const int> triangles, size_t k) {
  if (triangles.data() != foundIn_.data() || k < foundFrom_ || k >= foundFrom_ + foundCount_) {
    foundIn_ = triangles;
    foundFrom_ = k;
    foundCount_ = std::min(kAtOnce, triangles.size() - k);
    findCells(triangles.subspan(k, foundCount_), 0);
  }
  const size_t of = k - foundFrom_;
  const int triangle = triangles[k];
  Contest contest(triangles_, triangle);
  patches_.clear();
  for (const NodeId node : std::span(found_).subspan(cellsEnd_[of] - cellsOf_[of], cellsOf_[of])) {
    const Cell& cell = cellOf(node);
    contest.meet(cell.owner);
    if (!clipCell(cell, contest.sides())) continue;
    if (!contest.isByDepth()) {
      addPatch(cell.owner, clipped_, contest, contest.canBe(true));
      continue;
    }
    // On top and underneath are the two sides of one plane, so the part within the triangle is
    // cut along it once, into what clipping by either side would leave.
    const size_t count = clipped_.size();
    const Reach reach = measureHeights(clipped_, contest.lead(), roomFor(heights_, count));
    if (reach.above != reach.below) {
      addPatch(cell.owner, clipped_, contest, reach.above);
    } else if (reach.above) {
      XYZ* const above = roomFor(clipBuffers_[0], 4 * count);
      XYZ* const below = above + 2 * count;
      const Parts parts = cut(clipped_, heights_.data(), above, below);
      addPatch(cell.owner, {above, parts.above}, contest, true);
      addPatch(cell.owner, {below, parts.below}, contest, false);
    }
  }
  return patches_;
}

void DepthMap::addPatch(int owner, std::span<const XYZ> piece, const Contest& contest,
                        bool isOnTop) {
  double depth = INFINITY;
  if (isOnTop || !contest.isByDepth()) {
    for (const XYZ& corner : piece) depth = std::min(depth, contest.depthAt(corner));
  }
  patches_.push_back({owner, isOnTop, sizeOf(piece), depth});
}

DepthMap::NodeId DepthMap::addNode() {
  nodes_.emplace_back();
  parents_.push_back(kRoot);
  return static_cast<NodeId>(nodes_.size() - 1);
}

DepthMap::NodeId DepthMap::addCell(std::span<const XYZ> outline, int owner) {
  const NodeId node = addNode();
  if (freeCells_.empty()) {
    nodes_[node].outside = static_cast<uint32_t>(cells_.size());
    cells_.emplace_back();
  } else {
    nodes_[node].outside = freeCells_.back();
    freeCells_.pop_back();
  }
  Cell& cell = cellOf(node);
  cell.owner = owner;
  cell.outline.assign(outline.begin(), outline.end());
  measure(node);
  return node;
}

// Each halving runs from the first corner to the middle of the opposite edge.
DepthMap::NodeId DepthMap::addEvenCells(const Corners& corners, int halvings) {
  const auto& [tip, a, b] = corners;
  if (halvings == 0) return addCell(std::array{tip, a, b}, kSky);
  const XYZ middle = (a + b).Normalized();
  const XYZ cut = tip.Cross(middle).Normalized();
  const NodeId node = addNode();
  const NodeId inside = addEvenCells({middle, tip, a}, halvings - 1);
  return join(node, cut.Dot(a) > 0 ? cut : -cut, inside,
              addEvenCells({middle, b, tip}, halvings - 1));
}

DepthMap::NodeId DepthMap::join(NodeId node, const XYZ& cut, NodeId inside, NodeId outside) {
  Node& joined = nodes_[node];
  joined.cut = cut;
  joined.inside = inside;
  joined.outside = outside;
  parents_[inside] = parents_[outside] = node;
  return node;
}

// Leaves in `found_` all cells that each triangle may meet and in which anything is seen beyond
// `distance`: those of the first, then those of the next, and so on.
void DepthMap::findCells(std::span<const int> triangles, double distance) {
  found_.clear();
  cellsOf_.assign(triangles.size(), 0);
  cellsEnd_.assign(triangles.size(), 0);
  XYZ* const corners = roomFor(pieceCorners_, 3 * triangles.size());
  piecesEnd_ = 3 * triangles.size();
  // The first on top.
  roomFor(pending_, triangles.size());
  pendingEnd_ = 0;
  for (size_t of = triangles.size(); of-- > 0;) {
    std::ranges::copy(triangles_[triangles[of]].corners, corners + 3 * of);
    pending_[pendingEnd_++] = {kRoot, static_cast<uint32_t>(3 * of), static_cast<uint32_t>(of), 3};
  }
  while (pendingEnd_ > 0) {
    if (const Piece& done = pending_[pendingEnd_ - 1]; done.isInCell) {
      found_.push_back(done.node);
      ++cellsOf_[done.of];
      cellsEnd_[done.of] = found_.size();
      --pendingEnd_;
      continue;
    }
    // The pieces nearest the top of the stack go down a step each, side by side, so that the
    // loads of their nodes overlap. The stack keeps its order, and with it that of the cells.
    const size_t from = pendingEnd_ - std::min(pendingEnd_, kSideBySide);
    size_t room = 0;
    for (size_t k = from; k < pendingEnd_; ++k) room += 4 * pending_[k].count;
    if (piecesEnd_ + room > pieceCorners_.size()) {
      keepOnlyPendingCorners();
      roomFor(pieceCorners_, 2 * (piecesEnd_ + room));
    }
    stepping_.assign(pending_.begin() + static_cast<std::ptrdiff_t>(from),
                     pending_.begin() + static_cast<std::ptrdiff_t>(pendingEnd_));
    // Each goes on as two pieces at most.
    Piece* const first = roomFor(pending_, from + 2 * stepping_.size());
    Piece* next = first + from;
    for (Piece& piece : stepping_) {
      const Node& node = nodes_[piece.node];
      if (piece.isInCell) {
        *next++ = piece;
      } else if (node.farthest < distance) {
        continue;
      } else if (!node.isCell()) {
        next = passDown(piece, next);
      } else {
        __builtin_prefetch(&cells_[node.outside]);
        piece.isInCell = true;
        *next++ = piece;
      }
    }
    pendingEnd_ = static_cast<size_t>(next - first);
  }
}

// Moves the corners of the pieces still to go down to the front of `pieceCorners_`, and gives up
// those of the rest. The pieces' corners never overlap, and so each moves forward.
void DepthMap::keepOnlyPendingCorners() {
  byFirstCorner_.clear();
  for (size_t k = 0; k < pendingEnd_; ++k) {
    if (!pending_[k].isInCell) byFirstCorner_.push_back(k);
  }
  std::ranges::sort(byFirstCorner_, {}, [&](size_t k) { return pending_[k].first; });
  piecesEnd_ = 0;
  for (const size_t k : byFirstCorner_) {
    Piece& piece = pending_[k];
    const auto corners = pieceCorners_.begin() + piece.first;
    std::copy(corners, corners + piece.count,
              pieceCorners_.begin() + static_cast<std::ptrdiff_t>(piecesEnd_));
    piece.first = static_cast<uint32_t>(std::exchange(piecesEnd_, piecesEnd_ + piece.count));
  }
}

DepthMap::Piece* DepthMap::passDown(const Piece& piece, Piece* next) {
  const Node& node = nodes_[piece.node];
  // The map outgrows the caches: fetching both ahead overlaps their loads with the clipping.
  __builtin_prefetch(&nodes_[node.inside]);
  __builtin_prefetch(&nodes_[node.outside]);
  // Either part may take twice the corners.
  XYZ* const corners = roomFor(pieceCorners_, piecesEnd_ + 4 * piece.count);
  const std::span<const XYZ> outline(corners + piece.first, piece.count);
  const Reach reach = measureHeights(outline, node.cut, roomFor(heights_, piece.count));
  if (!reach.above || !reach.below) {
    *next++ = {reach.above ? node.inside : node.outside, piece.first, piece.of, piece.count};
    return next;
  }
  XYZ* const inside = corners + piecesEnd_;
  XYZ* const outside = inside + 2 * piece.count;
  const Parts parts = cut(outline, heights_.data(), inside, outside);
  std::copy(outside, outside + parts.below, inside + parts.above);
  const auto first = static_cast<uint32_t>(piecesEnd_);
  *next++ = {node.inside, first, piece.of, static_cast<uint32_t>(parts.above)};
  *next++ = {node.outside, static_cast<uint32_t>(first + parts.above), piece.of,
             static_cast<uint32_t>(parts.below)};
  piecesEnd_ += parts.above + parts.below;
  return next;
}

// Leaves in `clipped_` what lies inside all the planes. False when that is nothing.
bool DepthMap::clipCell(const Cell& cell, std::span<const XYZ> planes) {
  clipped_ = cell.outline;
  for (const XYZ& plane : planes) {
    const Reach reach = measureHeights(clipped_, plane, roomFor(heights_, clipped_.size()));
    if (!reach.above) return false;
    // Wholly inside, it would come out of the cut unchanged.
    if (!reach.below) continue;
    XYZ* const part = roomFor(clipBuffers_[0], 2 * clipped_.size());
    clipped_ = {part, cut(clipped_, heights_.data(), part, nullptr).above};
    clipBuffers_[0].swap(clipBuffers_[1]);
  }
  return true;
}

// Of the part of a cell in `clipped_`.
bool DepthMap::isWorthClaiming(const Cell& cell) const {
  return nodes_.size() < kAmpleNodes || sizeOf(clipped_) > kSpeck ||
         std::ranges::equal(clipped_, cell.outline);
}

// Hands the triangle the part of the cell inside the planes, which must not be empty.
void DepthMap::claim(NodeId cell, std::span<const XYZ> planes, int triangle) {
  for (const XYZ& plane : planes) {
    const Outline& outline = cellOf(cell).outline;
    const size_t count = outline.size();
    if (!measureHeights(outline, plane, roomFor(heights_, count)).below) continue;
    XYZ* const inside = roomFor(clipBuffers_[0], 4 * count);
    XYZ* const outside = inside + 2 * count;
    const Parts parts = cut(outline, heights_.data(), inside, outside);
    const int owner = cellOf(cell).owner;
    const uint32_t freed = nodes_[cell].outside;
    const NodeId insideCell = addCell({inside, parts.above}, owner);
    const NodeId outsideCell = addCell({outside, parts.below}, owner);
    freeCells_.push_back(freed);
    cell = nodes_[join(cell, plane, insideCell, outsideCell)].inside;
  }
  cellOf(cell).owner = triangle;
  measure(cell);
  for (NodeId node = cell; node != kRoot;) {
    node = parents_[node];
    Node& parent = nodes_[node];
    parent.farthest = std::max(nodes_[parent.inside].farthest, nodes_[parent.outside].farthest);
  }
}

void DepthMap::measure(NodeId node) {
  const Cell& cell = cellOf(node);
  if (cell.owner == kSky) return;
  const XYZ nearness = nearnessOf(triangles_[cell.owner]);
  double& farthest = nodes_[node].farthest = 0;
  for (const XYZ& corner : cell.outline) {
    farthest = std::max(farthest, depthAlong(corner, nearness));
  }
}

}  // namespace Vantel::Revit::Wendrel
