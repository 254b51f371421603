#include "revit/addin/fitting/outlines.h"

#include <algorithm>
#include <map>

namespace Vantel::Revit::Wendrel {
namespace {

using Host::XYZ;

// The same to the bit for both triangles at an edge.
XYZ crossingOfEyePlane(const XYZ& ahead, const XYZ& behind) {
  XYZ crossing = ahead + (behind - ahead) * (ahead.Z / (ahead.Z - behind.Z));
  crossing.Z = 0;
  return crossing;
}

class Joiner {
 public:
  explicit Joiner(std::span<const Outline> pieces) : pieces_(pieces), isTaken_(pieces.size()) {
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
      for (size_t k = 0; k < pieces[piece].size(); ++k) {
        const Edge& edge = pieces[piece][k];
        if (edge.isDocking) dockingEdges_.insert({keyOf(edge.from, edge.to), {piece, k}});
      }
    }
  }

  std::vector<Outline> run() && {
    std::vector<Outline> outlines;
    for (size_t piece = 0; piece < pieces_.size(); ++piece) {
      if (!isTaken_[piece]) outlines.push_back(walkAround(piece));
    }
    return outlines;
  }

 private:
  using Key = std::array<double, 6>;
  struct Place {
    size_t piece;
    size_t edge;
  };

  static Key keyOf(const XYZ& a, const XYZ& b) { return {a.X, a.Y, a.Z, b.X, b.Y, b.Z}; }

  // An edge that leads into a free piece is replaced by the other edges of that piece.
  Outline walkAround(size_t piece) {
    Outline outline;
    take({piece, 0}, /*edgesToSkip=*/0);
    while (!pending_.empty()) {
      const Edge& edge = *pending_.back();
      pending_.pop_back();
      const auto opposite = dockingEdges_.find(keyOf(edge.to, edge.from));
      if (edge.isDocking && opposite != dockingEdges_.end() && !isTaken_[opposite->second.piece]) {
        take(opposite->second, /*edgesToSkip=*/1);
      } else {
        outline.push_back(edge);
      }
    }
    return outline;
  }

  void take(const Place& start, size_t edgesToSkip) {
    const Outline& piece = pieces_[start.piece];
    isTaken_[start.piece] = true;
    for (size_t k = piece.size(); k-- > edgesToSkip;) {
      pending_.push_back(&piece[(start.edge + k) % piece.size()]);
    }
  }

  std::span<const Outline> pieces_;
  std::vector<bool> isTaken_;
  std::map<Key, Place> dockingEdges_;
  std::vector<const Edge*> pending_;  // The next one last.
};

}  // namespace

Outline outlineAhead(const Triangle& triangle, const SnapshotLib::Scene::Scene3D& scene) {
  const std::vector<int>& dockingEdges = *triangle.regionIn(scene).getDockingEdges();
  Outline outline;
  for (int k = 0; k < 3; ++k) {
    const XYZ &from = triangle.corners[k], &to = triangle.corners[(k + 1) % 3];
    const bool isDocking = std::ranges::count(dockingEdges, k + 1) > 0;
    if (from.Z > 0) outline.push_back({from, {}, isDocking});
    if (from.Z > 0 && !(to.Z > 0)) outline.push_back({crossingOfEyePlane(from, to), {}, false});
    if (to.Z > 0 && !(from.Z > 0)) outline.push_back({crossingOfEyePlane(to, from), {}, isDocking});
  }
  for (size_t k = 0; k < outline.size(); ++k) {
    outline[k].to = outline[(k + 1) % outline.size()].from;
  }
  return outline;
}

std::vector<Outline> joinOutlines(std::span<const Outline> pieces) { return Joiner(pieces).run(); }

}  // namespace Vantel::Revit::Wendrel
