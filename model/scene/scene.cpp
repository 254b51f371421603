/*
 * Sets up scenes to be filled step by step, and writes and reads them as JSON. A scene from
 * makeEmpty has the object list that addEmptyObject needs; one made directly has null lists until
 * they are set or read.
 */
#include "model/scene/scene.h"

#include "model/io/members.h"

namespace SnapshotLib::Scene {

using Utils::Aliases;

std::unique_ptr<Scene3D> Scene3D::makeEmpty() {
  auto scene = std::make_unique<Scene3D>();
  scene->setBrushes(new Base::Brushes);
  scene->setPens(new Base::Pens);
  scene->setPoints(new Geometry::Points3d);
  scene->setObjects(new Objects);
  scene->setProperties(new Base::Properties);
  scene->setScales(new Base::Scales);
  return scene;
}

Object* Scene3D::addEmptyObject(std::string id, int penNumber) {
  auto* object = new Object;
  // The object goes into the list first and is filled through the plain pointer, which the caller
  // also receives.
  objects_->addObject(object);
  object->setId(std::move(id));
  object->setPenNumber(penNumber);
  // Parts and overlays stay null, so they are left out of the JSON, while these empty lists are
  // written.
  object->setFaces(new Geometry::Faces);
  object->setRegions(new Geometry::Regions);
  return object;
}

JsonDoc::Node Scene3D::serialize() const {
  JsonDoc::Node node = JsonDoc::object();
  IO::addIfSet(node, Aliases::BRUSHES, getBrushes());
  IO::addIfSet(node, Aliases::PENS, getPens());
  IO::addIfSet(node, Aliases::POINTS, getPoints());
  IO::addIfSet(node, Aliases::OBJECTS, getObjects());
  IO::addIfSet(node, Aliases::PROPERTIES, getProperties());
  IO::addIfSet(node, Aliases::SCALES, getScales());
  return node;
}

Base::BaseLibClass* Scene3D::deserialize(JsonDoc::Node node) {
  // Only a missing key keeps the present list. A JSON null counts as present, so it too puts a new
  // list in place.
  IO::readIfPresent(node.get(Aliases::BRUSHES), brushes_);
  IO::readIfPresent(node.get(Aliases::PENS), pens_);
  IO::readIfPresent(node.get(Aliases::POINTS), points_);
  IO::readIfPresent(node.get(Aliases::OBJECTS), objects_);
  IO::readIfPresent(node.get(Aliases::PROPERTIES), properties_);
  IO::readIfPresent(node.get(Aliases::SCALES), scales_);
  return this;
}

}  // namespace SnapshotLib::Scene
