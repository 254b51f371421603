#include "revit/addin/fitting/fit_to_chart.h"

#include <algorithm>
#include <unordered_map>

#include "revit/addin/fitting/chart_law.h"
#include "revit/addin/fitting/drawing_order.h"

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;

// Replaces the points, regions and faces of a shot.
class ShotRefill {
 public:
  ShotRefill(Shot::Shot2d& shot, const Sight& sight, const Scene::Scene3D& scene)
      : shot_(shot), sight_(sight), scene_(scene), docking_(sight.triangles.size()) {
    shot.getPoints()->clear();
    shot.getRegions()->clear();
    for (const Shot::Object2d* object : *shot.getObjects()) object->getFaces()->clear();
    // In the scene's order, which is that of its memory, rather than in the order of painting.
    const bool hiddenArePainted = !fillsHide(*shot.getView());
    for (int position = 0; position < std::ssize(sight.triangles); ++position) {
      if (hiddenArePainted || sight.shows(position)) {
        docking_[position] = dockingMaskOf(sight.triangles[position], scene);
      }
    }
  }

  // Triangles of one face. An opaque face that is painted in several runs would have seams between
  // them, so its first run paints all of it: that covers nothing which the later ones would not.
  void addRun(std::span<const int> run) {
    const Triangle& first = sight_.triangles[run.front()];
    const bool paintsAll =
        first.isOpaque && fillsHide(*shot_.getView()) && !faces_.contains(first.face);
    pieces_.clear();
    if (paintsAll) {
      addShowingTrianglesOfFace(run.front());
    } else {
      for (const int position : run) addOutline(position);
    }
    addRegions(first, joiner_.join(pieces_));
  }

 private:
  void addOutline(int position) {
    addOutlineAhead(sight_.triangles[position], docking_[position], pieces_);
  }

  // The triangles of a face lie together, and most faces have few.
  void addShowingTrianglesOfFace(int position) {
    const int face = sight_.triangles[position].face;
    int first = position, end = position + 1;
    while (first > 0 && sight_.triangles[first - 1].face == face) --first;
    while (end < std::ssize(sight_.triangles) && sight_.triangles[end].face == face) ++end;
    for (int triangle = first; triangle < end; ++triangle) {
      if (sight_.shows(triangle)) addOutline(triangle);
    }
  }

  Geometry::Face2d& faceOf(const Triangle& triangle) {
    Geometry::Face2d*& face = faces_[triangle.face];
    if (!face) {
      face = new Geometry::Face2d;
      shot_.getObjects()->getObject(triangle.object)->getFaces()->addFace(face);
    }
    return *face;
  }

  void addRegions(const Triangle& source, const Outlines& outlines) {
    const Scene::Object& object = *scene_.getObjects()->getObject(source.object);
    for (size_t k = 0; k < outlines.size(); ++k) {
      auto* region =
          new Geometry::Region2d(object.makeBlankShotRegion(source.object, source.region));
      shot_.getRegions()->addRegion(region);
      faceOf(source).addRegion(shot_.getRegions()->size());
      traceOnChart(outlines[k], *region, *shot_.getPoints());
    }
  }

  Shot::Shot2d& shot_;
  const Sight& sight_;
  const Scene::Scene3D& scene_;
  std::unordered_map<int, Geometry::Face2d*> faces_;
  std::vector<DockingMask> docking_;  // By triangle, of those that may be painted.
  // Members, so that their memory is reused.
  Outlines pieces_;
  OutlineJoiner joiner_;
};

}  // namespace

void fitToChart(Shot::Shot2d& shot, const std::vector<int>& engineOrder, const Sight& sight,
                const Scene::Scene3D& scene) {
  std::vector<int> hidden;
  if (!fillsHide(*shot.getView())) {
    std::ranges::remove_copy_if(engineOrder, std::back_inserter(hidden),
                                [&](int triangle) { return sight.shows(triangle); });
  }
  const std::vector<int> order = drawingOrder(sight, std::move(hidden));

  ShotRefill refill(shot, sight, scene);
  const auto faceOf = [&](int triangle) { return sight.triangles[triangle].face; };
  for (auto start = order.begin(); start != order.end();) {
    const auto end =
        std::find_if(start, order.end(), [&](int next) { return faceOf(next) != faceOf(*start); });
    refill.addRun({start, end});
    start = end;
  }
}

}  // namespace Vantel::Revit::Wendrel
