/*
 * Builds the tree by halving the entries in place and appending a node per range, parents before
 * children. Each node's box covers its range, and its next index lets a search step over the
 * subtree.
 */
#include "engine/depth_sort/box_tree.h"

#include <algorithm>
#include <array>

namespace SnapshotLib::Algorithm {
namespace {

constexpr size_t kLeafSize = 16;

using Side = double (Bounds2D::*)() const;

// The side in which the boxes differ most. Splitting by sides instead of centres keeps the few
// large boxes of a shot apart from the many small ones.
Side mostVariedSide(std::span<const BoxTree::Entry> entries) {
  // These boxes enclose the lower and the upper corners, so their widths and heights are the
  // spreads of the four sides.
  Bounds2D lowCorners;
  Bounds2D highCorners;
  for (const auto& [box, item] : entries) {
    lowCorners.include(Vec2{box.getXMin(), box.getYMin()});
    highCorners.include(Vec2{box.getXMax(), box.getYMax()});
  }
  using Spread = std::pair<double, Side>;
  const std::array<Spread, 4> spreads = {{
      {lowCorners.getXMax() - lowCorners.getXMin(), &Bounds2D::getXMin},
      {lowCorners.getYMax() - lowCorners.getYMin(), &Bounds2D::getYMin},
      {highCorners.getXMax() - highCorners.getXMin(), &Bounds2D::getXMax},
      {highCorners.getYMax() - highCorners.getYMin(), &Bounds2D::getYMax},
  }};
  return std::ranges::max(spreads, {}, &Spread::first).second;
}

}  // namespace

BoxTree::BoxTree(std::vector<Entry> entries) : entries_(std::move(entries)) {
  // The nodes keep positions in entries_, so its order must not change after this call.
  addSubtree(entries_);
}

void BoxTree::addSubtree(std::span<Entry> entries) {
  const size_t root = nodes_.size();
  Node& node = nodes_.emplace_back();
  for (const Entry& entry : entries) node.box.include(entry.box);

  if (entries.size() <= kLeafSize) {
    node.firstEntry = entries.data() - entries_.data();
    node.entryCount = entries.size();
  } else {
    const size_t half = entries.size() / 2;
    const Side side = mostVariedSide(entries);
    // A full sort is not needed, just smaller sides in the first half. Splitting by count keeps
    // the depth logarithmic even when boxes are equal.
    std::ranges::nth_element(entries, entries.begin() + half, {},
                             [side](const Entry& entry) { return (entry.box.*side)(); });
    // This reference to the node may dangle from here on, as the calls append to nodes_. The first
    // half must come first, to land right after its parent.
    addSubtree(entries.first(half));
    addSubtree(entries.subspan(half));
  }
  // With 40 entries there are 7 nodes: the root's next is 7, and that of its first child, node 1,
  // is 4.
  nodes_[root].next = nodes_.size();
}

}  // namespace SnapshotLib::Algorithm
