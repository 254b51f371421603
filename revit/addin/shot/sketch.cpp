#include "revit/addin/shot/sketch.h"

#include <stdexcept>

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;

// The objects of another scene with only some of their regions. It borrows points, brushes and
// pens.
class Excerpt : public Scene::Scene3D {
 public:
  explicit Excerpt(const Scene3D& whole) : whole_(whole), sources_(whole.getObjects()->size()) {
    setObjects(new Scene::Objects);
    for (const Scene::Object* object : *whole.getObjects()) {
      addEmptyObject(object->getId(), object->getPenNumber());
    }
    borrow(whole.getPoints(), whole.getBrushes(), whole.getPens());
  }
  ~Excerpt() override { borrow(nullptr, nullptr, nullptr); }

  void add(const Triangle& triangle, int position) {
    const Scene::Object& object = *getObjects()->getObject(triangle.object);
    Geometry::Faces& faces = *object.getFaces();
    if (triangle.face != std::exchange(lastFace_, triangle.face)) faces.addFace(new Geometry::Face);
    auto* region = new Geometry::Region(triangle.regionIn(whole_));
    object.getRegions()->addRegion(region);
    region->setFaceNumber(faces.size());
    faces.getFace(faces.size() - 1)->addRegion(object.getRegions()->size());
    sources_[triangle.object].push_back(position);
  }

  // The position with which the region's triangle was added.
  int sourceOf(const Geometry::Region2d& region) const {
    return sources_[region.getObjectNumber() - 1][region.getSourceRegionNumber() - 1];
  }

 private:
  void borrow(Geometry::Points3d* points, Base::Brushes* brushes, Base::Pens* pens) {
    setPoints(points);
    setBrushes(brushes);
    setPens(pens);
  }

  const Scene3D& whole_;
  std::vector<std::vector<int>> sources_;  // By object and region.
  int lastFace_ = -1;
};

}  // namespace

Sketch makeSketch(const Scene::Scene3D& scene, const std::vector<Triangle>& triangles,
                  const std::vector<int>& chosen, Base::View& view) {
  Excerpt excerpt(scene);
  for (const int position : chosen) excerpt.add(triangles[position], position);
  Algorithm::ShotParameters parameters;
  parameters.setD1(0);
  Sketch sketch{std::unique_ptr<Shot::Shot2d>(excerpt.makeShot(&view, &parameters)), {}};
  if (!sketch.shot) throw std::runtime_error("The scene gives no shot.");

  for (const Geometry::Region2d* region : *sketch.shot->getRegions()) {
    if (!region->getPoints()->empty()) sketch.order.push_back(excerpt.sourceOf(*region));
  }
  // The parts into which the engine cut a triangle follow one another.
  sketch.order.erase(std::unique(sketch.order.begin(), sketch.order.end()), sketch.order.end());
  return sketch;
}

}  // namespace Vantel::Revit::Wendrel
