#include "revit/addin/fitting/drawing_order.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace Vantel::Revit::Wendrel {
namespace {

// Items are numbers below a count. The overlaps of each front are sorted by back, one to a pair.
struct OverlapsByFront {
  std::vector<Overlap> overlaps;
  std::vector<size_t> starts;  // By front, and one more: where its overlaps begin.
};

// Those whose front and back both map to an item, sorted by counting.
OverlapsByFront byFront(std::span<const Overlap> overlaps, const std::vector<int>& itemOf,
                        int count) {
  const auto isKept = [&](const Overlap& o) {
    return std::min(itemOf[o.front], itemOf[o.back]) >= 0;
  };
  OverlapsByFront sorted;
  sorted.starts.assign(count + 1, 0);
  for (const Overlap& overlap : overlaps) {
    if (isKept(overlap)) ++sorted.starts[itemOf[overlap.front] + 1];
  }
  std::partial_sum(sorted.starts.begin(), sorted.starts.end(), sorted.starts.begin());
  sorted.overlaps.resize(sorted.starts.back());
  std::vector<size_t> next(sorted.starts.begin(), sorted.starts.end() - 1);
  for (const Overlap& overlap : overlaps) {
    if (!isKept(overlap)) continue;
    const int front = itemOf[overlap.front];
    sorted.overlaps[next[front]++] = {front, itemOf[overlap.back], overlap.size};
  }

  // Each front's overlaps are added up by back in the order given, and then sorted.
  std::vector<int> addedTo(count, -1);  // By back: where the front's overlap with it went.
  size_t kept = 0;
  for (int front = 0; front < count; ++front) {
    const size_t begin = kept;
    for (size_t i = sorted.starts[front]; i < sorted.starts[front + 1]; ++i) {
      const Overlap& overlap = sorted.overlaps[i];
      if (addedTo[overlap.back] >= 0) {
        sorted.overlaps[addedTo[overlap.back]].size += overlap.size;
      } else {
        addedTo[overlap.back] = static_cast<int>(kept);
        sorted.overlaps[kept++] = overlap;
      }
    }
    const auto added = std::span(sorted.overlaps).subspan(begin, kept - begin);
    for (const Overlap& overlap : added) addedTo[overlap.back] = -1;
    std::ranges::sort(added, {}, &Overlap::back);
    sorted.starts[front] = begin;
  }
  sorted.starts.back() = kept;
  sorted.overlaps.resize(kept);
  return sorted;
}

// Sorts the items depth first: each comes after all that it overlaps, and otherwise they rise.
class BackToFront {
 public:
  explicit BackToFront(OverlapsByFront overlaps)
      : overlaps_(std::move(overlaps.overlaps)),
        starts_(std::move(overlaps.starts)),
        next_(starts_.begin(), starts_.end() - 1),
        states_(next_.size()) {}

  std::vector<int> run() && {
    order_.reserve(states_.size());
    for (int item = 0; item < std::ssize(states_); ++item) {
      if (states_[item] == State::Waiting) enter(item);
      while (!path_.empty()) step(path_.back());
    }
    return std::move(order_);
  }

 private:
  enum class State : char { Waiting, OnPath, Placed };

  void enter(int item) {
    states_[item] = State::OnPath;
    path_.push_back(item);
  }

  void leave(State state) {
    states_[path_.back()] = state;
    path_.pop_back();
  }

  void step(int item) {
    if (next_[item] == starts_[item + 1]) {
      order_.push_back(item);
      return leave(State::Placed);
    }
    const int back = overlaps_[next_[item]].back;
    if (states_[back] == State::Waiting) return enter(back);
    if (states_[back] == State::OnPath) return breakCycle(back);
    ++next_[item];
  }

  // Gives up the smallest overlap on the path from `start` on, and goes back to there.
  void breakCycle(int start) {
    const auto cycleEnd = std::find(path_.rbegin(), path_.rend(), start) + 1;
    const int weakest = *std::ranges::min_element(
        path_.rbegin(), cycleEnd, {}, [&](int item) { return overlaps_[next_[item]].size; });
    ++next_[weakest];
    while (path_.back() != weakest) leave(State::Waiting);
  }

  std::vector<Overlap> overlaps_;
  std::vector<size_t> starts_;
  std::vector<size_t> next_;  // By item: its first overlap that is not yet settled.
  std::vector<State> states_;
  std::vector<int> path_;
  std::vector<int> order_;
};

// Runs of triangles that are painted together: group g is members[starts[g]] up to
// members[starts[g + 1]].
struct Groups {
  std::vector<int> members;
  std::vector<int> starts = {0};

  int size() const { return static_cast<int>(starts.size()) - 1; }
  std::span<const int> operator[](int group) const {
    return std::span(members).subspan(starts[group], starts[group + 1] - starts[group]);
  }
};

Groups showingFacesFarToNear(const Sight& sight) {
  struct Face {
    double depth;
    int first;  // In `showing`, like `end`.
    int end;
  };
  std::vector<int> showing;
  std::vector<Face> faces;
  for (int triangle = 0, lastFace = -1; triangle < std::ssize(sight.triangles); ++triangle) {
    if (!sight.shows(triangle)) continue;
    const int face = sight.triangles[triangle].face;
    if (face != std::exchange(lastFace, face)) faces.push_back({INFINITY, int(showing.size()), 0});
    faces.back().depth = std::min(faces.back().depth, sight.seenFrom[triangle]);
    showing.push_back(triangle);
    faces.back().end = static_cast<int>(showing.size());
  }
  std::ranges::stable_sort(faces, std::greater(), &Face::depth);
  Groups groups;
  groups.members.reserve(showing.size());
  groups.starts.reserve(faces.size() + 1);
  for (const Face& face : faces) {
    groups.members.insert(groups.members.end(), showing.begin() + face.first,
                          showing.begin() + face.end);
    groups.starts.push_back(static_cast<int>(groups.members.size()));
  }
  return groups;
}

Groups singlesOf(std::vector<int> triangles) {
  Groups singles{std::move(triangles), {}};
  singles.starts.resize(singles.members.size() + 1);
  std::iota(singles.starts.begin(), singles.starts.end(), 0);
  return singles;
}

// The triangles of the groups, with the groups moved no more than their overlaps ask. `groupOf`
// is -1 for each triangle of the sight that is in no group, and is left so.
std::vector<int> sortGroups(const Groups& groups, const Sight& sight, std::vector<int>& groupOf) {
  for (int group = 0; group < groups.size(); ++group) {
    for (const int triangle : groups[group]) groupOf[triangle] = group;
  }
  std::vector<int> order;
  order.reserve(groups.members.size());
  for (const int group : BackToFront(byFront(sight.overlaps, groupOf, groups.size())).run()) {
    order.insert(order.end(), groups[group].begin(), groups[group].end());
  }
  for (const int triangle : groups.members) groupOf[triangle] = -1;
  return order;
}

}  // namespace

std::vector<int> drawingOrder(const Sight& sight, std::vector<int> hidden) {
  // Whole faces first, then each triangle for itself: that resolves cycles such as the one of a
  // wall and a beam that passes through its window.
  std::vector<int> groupOf(sight.triangles.size(), -1);
  std::vector<int> byFaces = sortGroups(showingFacesFarToNear(sight), sight, groupOf);
  const std::vector<int> byTriangles = sortGroups(singlesOf(std::move(byFaces)), sight, groupOf);
  hidden.insert(hidden.end(), byTriangles.begin(), byTriangles.end());
  return hidden;
}

}  // namespace Vantel::Revit::Wendrel
