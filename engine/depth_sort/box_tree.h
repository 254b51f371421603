#pragma once

#include <span>
#include <vector>

#include "engine/depth_sort/bounds2d.h"

namespace SnapshotLib::Algorithm {

// Finds, among a fixed set of boxes, those that meet a given one.
class BoxTree {
 public:
  struct Entry {
    Bounds2D box;
    int item;
  };

  explicit BoxTree(std::vector<Entry> entries);

  // Boxes that are close in this list are mostly close in the plane.
  const std::vector<Entry>& entries() const { return entries_; }

  // Calls visit(entry) for each of them, in no particular order.
  template <typename Visit>
  void forEachMeeting(const Bounds2D& box, Visit visit) const {
    for (size_t at = 0; at < nodes_.size();) {
      const Node& node = nodes_[at];
      if (!Bounds2D::isBoundsIntersected(node.box, box)) {
        at = node.next;
        continue;
      }
      for (const Entry& entry : std::span(entries_).subspan(node.firstEntry, node.entryCount)) {
        if (Bounds2D::isBoundsIntersected(entry.box, box)) visit(entry);
      }
      ++at;
    }
  }

 private:
  // Nodes are stored depth first. Only leaves have entries.
  struct Node {
    Bounds2D box;
    unsigned firstEntry = 0;
    unsigned entryCount = 0;
    unsigned next = 0;  // The first node that is not below this one.
  };

  void addSubtree(std::span<Entry> entries);

  std::vector<Entry> entries_;
  std::vector<Node> nodes_;
};

}  // namespace SnapshotLib::Algorithm
