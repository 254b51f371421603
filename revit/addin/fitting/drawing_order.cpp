#include "revit/addin/fitting/drawing_order.h"

#include <algorithm>

namespace Vantel::Revit::Wendrel {
namespace {

// Sorts the numbers below a count, depth first: each comes after all that it overlaps, and
// otherwise they rise.
class BackToFront {
 public:
  BackToFront(int count, std::vector<Overlap> overlaps)
      : overlaps_(std::move(overlaps)), next_(count), states_(count) {
    addUp(overlaps_);
    for (size_t i = overlaps_.size(); i-- > 0;) next_[overlaps_[i].front] = i;
  }

  std::vector<int> run() && {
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
    if (next_[item] == overlaps_.size() || overlaps_[next_[item]].front != item) {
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
  std::vector<size_t> next_;  // By item: its first overlap that is not yet settled.
  std::vector<State> states_;
  std::vector<int> path_;
  std::vector<int> order_;
};

// Triangles that are painted together.
using Group = std::vector<int>;

std::vector<Group> showingFacesFarToNear(const Sight& sight) {
  std::vector<std::pair<double, Group>> faces;
  for (int triangle = 0, lastFace = -1; triangle < std::ssize(sight.triangles); ++triangle) {
    if (!sight.shows(triangle)) continue;
    const int face = sight.triangles[triangle].face;
    if (face != std::exchange(lastFace, face)) faces.emplace_back(INFINITY, Group());
    faces.back().first = std::min(faces.back().first, sight.seenFrom[triangle]);
    faces.back().second.push_back(triangle);
  }
  std::ranges::stable_sort(faces, std::greater(), &std::pair<double, Group>::first);
  std::vector<Group> groups;
  for (auto& [depth, group] : faces) groups.push_back(std::move(group));
  return groups;
}

// The triangles of the groups, with the groups moved no more than their overlaps ask.
std::vector<int> sortGroups(const std::vector<Group>& groups, const Sight& sight) {
  std::vector<int> groupOf(sight.triangles.size(), -1);
  for (int group = 0; group < std::ssize(groups); ++group) {
    for (const int triangle : groups[group]) groupOf[triangle] = group;
  }
  std::vector<Overlap> overlaps;
  for (const auto& [front, back, size] : sight.overlaps) {
    if (std::min(groupOf[front], groupOf[back]) < 0) continue;
    overlaps.push_back({groupOf[front], groupOf[back], size});
  }
  std::vector<int> order;
  for (const int group : BackToFront(std::ssize(groups), std::move(overlaps)).run()) {
    order.insert(order.end(), groups[group].begin(), groups[group].end());
  }
  return order;
}

}  // namespace

std::vector<int> drawingOrder(const Sight& sight, std::vector<int> hidden) {
  // Whole faces first, then each triangle for itself: that resolves cycles such as the one of a
  // wall and a beam that passes through its window.
  std::vector<Group> singles;
  for (const int triangle : sortGroups(showingFacesFarToNear(sight), sight)) {
    singles.push_back({triangle});
  }
  std::ranges::copy(sortGroups(singles, sight), std::back_inserter(hidden));
  return hidden;
}

}  // namespace Vantel::Revit::Wendrel
