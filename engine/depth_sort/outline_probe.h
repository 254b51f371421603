#pragma once

#include <span>
#include <vector>

#include "engine/depth_sort/box_tree.h"
#include "engine/depth_sort/object_data.h"

namespace SnapshotLib::Algorithm {

struct Segment {
  Vec2 from;
  Vec2 to;

  friend bool operator==(const Segment&, const Segment&) = default;
};

// Compares one outline of a shot with many others, and answers as getPolygonsIntersectionType does.
//
// Towards the horizon thousands of outlines share the same few points, and so the same edges. Each
// distinct edge is therefore tested against the probed outline only once.
class OutlineProbe {
 public:
  // Outlines are named by their positions in this list. They have points and outlive the probe.
  explicit OutlineProbe(const std::vector<const ProjectedPolygonData*>& outlines);

  void aimAt(int outline);
  // Whether the other outline lies inside the probed one.
  bool encloses(const BoxTree::Entry& other);
  // Whether the two cross, or either lies inside the other.
  bool overlaps(const BoxTree::Entry& other);

 private:
  // An answer, which holds while the probe aims at `outline`.
  struct Answer {
    int outline = -1;
    bool value = false;
  };

  std::span<const int> edgesOf(int outline) const;
  bool isCrossedBy(int other);
  bool containsPointsOf(const BoxTree::Entry& other);
  template <typename Test>
  bool recall(Answer& answer, Test test) const;

  std::vector<const ProjectedPolygonData*> outlines_;
  std::vector<Segment> edges_;     // The distinct ones.
  std::vector<int> outlineEdges_;  // Positions in edges_, outline after outline.
  std::vector<size_t> firstEdge_;  // Where each outline begins in outlineEdges_, and the last ends.
  std::vector<Answer> crosses_;    // For each distinct edge.
  std::vector<Answer> startsInside_;
  int target_ = -1;
};

}  // namespace SnapshotLib::Algorithm
