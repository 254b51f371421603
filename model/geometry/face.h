#pragma once

#include <map>
#include <optional>

#include "model/geometry/point.h"

namespace SnapshotLib::Scene {
class Object;
class Scene3D;
}  // namespace SnapshotLib::Scene

namespace SnapshotLib::Geometry {

class RegionGroup : public Base::BaseLibClass {
 public:
  OMBRIX_NUMBER_LIST_OPERATIONS(Region, Regions, regions_)
  void clear() { regions_.clear(); }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 protected:
  RegionGroup() = default;

 private:
  Base::NumberList regions_;
};

// Its numbers refer to the regions of its object.
class Part : public RegionGroup {};

// A projected face; its numbers refer to the regions of the shot.
class Face2d : public RegionGroup {};

// A planar face of an object.
class Face : public Part {
 public:
  // Triangulates a face, given as outline and holes without repeated first points, and adds it to
  // the object. Each triangle gives two regions of opposite winding, so that one of them shows
  // from either side, and each region three new scene points. The normal keeps its default. The
  // scene's point list and the object's face and region lists must exist.
  static Face* makeFromLoops(Scene::Scene3D* scene, Scene::Object* object,
                             std::vector<std::vector<Point3d>> loops, int brushNumber);

  Vector3d* getNormal() const { return normal_.get(); }
  void setNormal(Vector3d* normal) { Base::replaceWithoutFreeing(normal_, normal); }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  std::unique_ptr<Vector3d> normal_ = std::make_unique<Vector3d>(0, 0, 1);
};

// A face with values, keyed by property number. A list of faces reads it back as a plain face.
class VFace : public Face {
 public:
  // False, and nothing stored, for a negative number.
  bool setProperty(int number, double value);
  std::optional<double> getPropertyValue(int number) const;

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  std::map<int, double> values_;
};

// A reference to a face of another object.
class Overlay : public Base::BaseLibClass {
 public:
  int getObjectNumber() const { return objectNumber_; }
  void setObjectNumber(int number) { objectNumber_ = number; }
  int getFaceNumber() const { return faceNumber_; }
  void setFaceNumber(int number) { faceNumber_ = number; }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  int objectNumber_ = -1;
  int faceNumber_ = -1;
};

class Parts : public Base::OwningList<Part> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Part, Parts)
};

class Faces : public Base::OwningList<Face> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Face, Faces)
};

class Faces2d : public Base::OwningList<Face2d> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Face, Faces)

  // The position of the first face that holds the very same region list, or -1.
  int indexOf(const Face2d* face) const;
};

class Overlays : public Base::OwningList<Overlay> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Overlay, Overlays)
};

}  // namespace SnapshotLib::Geometry
