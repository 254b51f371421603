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
      : shot_(shot), sight_(sight), scene_(scene) {
    shot.getPoints()->clear();
    shot.getRegions()->clear();
    for (const Shot::Object2d* object : *shot.getObjects()) object->getFaces()->clear();
  }

  // Triangles of one face. An opaque face that is painted in several runs would have seams between
  // them, so its first run paints all of it: that covers nothing which the later ones would not.
  void addRun(std::span<const int> run) {
    const Triangle& first = sight_.triangles[run.front()];
    const bool paintsAll =
        first.isOpaque && fillsHide(*shot_.getView()) && !faces_.contains(first.face);
    addRegions(first, paintsAll ? outlinesOf(showingTrianglesOf(first.face)) : outlinesOf(run));
  }

 private:
  std::vector<int> showingTrianglesOf(int face) const {
    std::vector<int> showing;
    for (const Triangle& triangle :
         std::ranges::equal_range(sight_.triangles, face, {}, &Triangle::face)) {
      const int position = static_cast<int>(&triangle - sight_.triangles.data());
      if (sight_.shows(position)) showing.push_back(position);
    }
    return showing;
  }

  std::vector<Outline> outlinesOf(std::span<const int> triangles) const {
    std::vector<Outline> pieces;
    for (const int position : triangles) {
      pieces.push_back(outlineAhead(sight_.triangles[position], scene_));
    }
    return joinOutlines(pieces);
  }

  Geometry::Face2d& faceOf(const Triangle& triangle) {
    Geometry::Face2d*& face = faces_[triangle.face];
    if (!face) {
      face = new Geometry::Face2d;
      shot_.getObjects()->getObject(triangle.object)->getFaces()->addFace(face);
    }
    return *face;
  }

  void addRegions(const Triangle& source, const std::vector<Outline>& outlines) {
    const Scene::Object& object = *scene_.getObjects()->getObject(source.object);
    for (const Outline& outline : outlines) {
      auto* region =
          new Geometry::Region2d(object.makeBlankShotRegion(source.object, source.region));
      shot_.getRegions()->addRegion(region);
      faceOf(source).addRegion(shot_.getRegions()->size());
      traceOnChart(outline, *region, *shot_.getPoints());
    }
  }

  Shot::Shot2d& shot_;
  const Sight& sight_;
  const Scene::Scene3D& scene_;
  std::unordered_map<int, Geometry::Face2d*> faces_;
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
