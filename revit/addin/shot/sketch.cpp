#include "revit/addin/shot/sketch.h"

#include <stdexcept>

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;

// The objects of another scene with only some of their regions. All that they hold is borrowed.
class Excerpt : public Scene::Scene3D {
 public:
  // It delegates, so that a failure here still hands everything back.
  explicit Excerpt(const Scene3D& whole) : Excerpt(whole, whole.getObjects()->size()) {
    borrow(whole.getPoints(), whole.getBrushes(), whole.getPens());
    for (const Scene::Object* source : *whole.getObjects()) {
      Scene::Object& object = *addEmptyObject(source->getId(), source->getPenNumber());
      const std::unique_ptr<Geometry::Faces> replaced(object.getFaces());
      object.setFaces(source->getFaces());
    }
  }

  ~Excerpt() override {
    borrow(nullptr, nullptr, nullptr);
    for (Scene::Object* object : *getObjects()) {
      object->setFaces(nullptr);
      if (object->getRegions()) object->getRegions()->getRegions()->clear();
    }
  }

  void add(const Triangle& triangle, int position) {
    getObjects()->getObject(triangle.object)->getRegions()->addRegion(&triangle.regionIn(whole_));
    sources_[triangle.object].push_back(position);
  }

  // The position with which the region's triangle was added.
  int sourceOf(const Geometry::Region2d& region) const {
    return sources_[region.getObjectNumber() - 1][region.getSourceRegionNumber() - 1];
  }

 private:
  Excerpt(const Scene3D& whole, int objectCount) : whole_(whole), sources_(objectCount) {
    setObjects(new Scene::Objects);
  }

  void borrow(Geometry::Points3d* points, Base::Brushes* brushes, Base::Pens* pens) {
    setPoints(points);
    setBrushes(brushes);
    setPens(pens);
  }

  const Scene3D& whole_;
  std::vector<std::vector<int>> sources_;  // By object and region.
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
