/*
 * Tests one outline at a time against others, by way of a shared table of distinct edges. The
 * constructor turns outlines into positions in that table, aimAt() picks the target, and
 * encloses() and overlaps() combine answers stored per edge. Aiming has to come first, because the
 * initial target of -1 is also the mark of an edge without an answer.
 */
#include "engine/depth_sort/outline_probe.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>

namespace SnapshotLib::Algorithm {
namespace {

constexpr size_t kTypicalEdgeCount = 16;

struct SegmentHash {
  size_t operator()(const Segment& segment) const noexcept {
    uint64_t hash = 0;
    for (const double value : {segment.from.x, segment.from.y, segment.to.x, segment.to.y}) {
      // Adding 0 gives both zeros, which are equal, the same bits.
      hash = std::rotl(hash, 29) * 0x9E3779B97F4A7C15 + std::bit_cast<uint64_t>(value + 0.0);
    }
    return hash;
  }
};

// False only where no outline in the outer box can contain all points of one in the inner box.
bool mayEnclose(const Bounds2D& outer, const Bounds2D& inner) {
  constexpr double kRounding = 1e-9;  // Far above the error of a crossing's x in the shot's square.
  return inner.getYMin() >= outer.getYMin() && inner.getYMax() <= outer.getYMax() &&
         inner.getXMin() >= outer.getXMin() - kRounding &&
         inner.getXMax() <= outer.getXMax() + kRounding;
}

}  // namespace

OutlineProbe::OutlineProbe(const std::vector<const ProjectedPolygonData*>& outlines)
    : outlines_(outlines), firstEdge_{0} {
  std::pmr::monotonic_buffer_resource arena;
  std::pmr::unordered_map<Segment, int, SegmentHash> positions(&arena);
  positions.reserve(outlines.size() * kTypicalEdgeCount);
  for (const ProjectedPolygonData* outline : outlines) {
    // Starting from the last point makes the closing edge come first: A B C gives C to A, A to B,
    // B to C. Each point thus starts exactly one edge, which containsPointsOf() relies on.
    Vec2 from = outline->getPoints().back();
    for (const Vec2 to : outline->getPoints()) {
      // Direction is part of the key, since startsInside_ answers for the start of an edge: A to B
      // and B to A are separate entries.
      const auto [found, isNew] = positions.try_emplace({from, to}, edges_.size());
      if (isNew) edges_.push_back(found->first);
      outlineEdges_.push_back(found->second);
      from = to;
    }
    firstEdge_.push_back(outlineEdges_.size());
  }
  crosses_.resize(edges_.size());
  startsInside_.resize(edges_.size());
}

// Nothing is cleared here: each stored answer names its outline, and recall() replaces those that
// name another.
void OutlineProbe::aimAt(int outline) { target_ = outline; }

bool OutlineProbe::encloses(const BoxTree::Entry& other) {
  // Points alone do not settle it: an edge between two points inside a concave target can still
  // leave it through a notch.
  return containsPointsOf(other) && !isCrossedBy(other.item);
}

bool OutlineProbe::overlaps(const BoxTree::Entry& other) {
  if (isCrossedBy(other.item) || containsPointsOf(other)) return true;
  const ProjectedPolygonData& target = *outlines_[target_];
  // This is the reverse case, the target inside the other outline. The stored answers are all
  // about the target's interior and border, so the points are tested directly, after the cheap
  // look at the boxes.
  return mayEnclose(other.box, target.getBounds()) &&
         containsAllPoints(outlines_[other.item]->getPoints(), target.getPoints());
}

std::span<const int> OutlineProbe::edgesOf(int outline) const {
  return {outlineEdges_.begin() + firstEdge_[outline],
          outlineEdges_.begin() + firstEdge_[outline + 1]};
}

template <typename Test>
bool OutlineProbe::recall(Answer& answer, Test test) const {
  if (answer.outline != target_) answer = {target_, test(outlines_[target_]->getPoints())};
  return answer.value;
}

bool OutlineProbe::isCrossedBy(int other) {
  return std::ranges::any_of(edgesOf(other), [this](int edge) {
    return recall(crosses_[edge], [&](const Polygon2& target) {
      return crossesOutline(edges_[edge].from, edges_[edge].to, target);
    });
  });
}

bool OutlineProbe::containsPointsOf(const BoxTree::Entry& other) {
  if (!mayEnclose(outlines_[target_]->getBounds(), other.box)) return false;
  return std::ranges::all_of(edgesOf(other.item), [this](int edge) {
    return recall(startsInside_[edge],
                  [&](const Polygon2& target) { return holdsPoint(target, edges_[edge].from); });
  });
}

}  // namespace SnapshotLib::Algorithm
