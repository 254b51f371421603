#pragma once

#include "model/base/color.h"
#include "model/base/property.h"
#include "model/base/scale.h"
#include "model/base/view.h"
#include "model/scene/object.h"
#include "model/shot/shot_parameters.h"

namespace SnapshotLib::Shot {
class Shot2d;
}

namespace SnapshotLib::Scene {

// The 3-D input of a shot. It owns its six lists, which start as null.
class Scene3D : public Base::BaseLibClass {
 public:
  // A scene with six empty lists, ready to be filled.
  static std::unique_ptr<Scene3D> makeEmpty();

  Base::Brushes* getBrushes() const { return brushes_.get(); }
  Base::Pens* getPens() const { return pens_.get(); }
  Geometry::Points3d* getPoints() const { return points_.get(); }
  Objects* getObjects() const { return objects_.get(); }
  Base::Properties* getProperties() const { return properties_.get(); }
  Base::Scales* getScales() const { return scales_.get(); }

  void setBrushes(Base::Brushes* brushes) { Base::replaceWithoutFreeing(brushes_, brushes); }
  void setPens(Base::Pens* pens) { Base::replaceWithoutFreeing(pens_, pens); }
  void setPoints(Geometry::Points3d* points) { Base::replaceWithoutFreeing(points_, points); }
  void setObjects(Objects* objects) { Base::replaceWithoutFreeing(objects_, objects); }
  void setProperties(Base::Properties* list) { Base::replaceWithoutFreeing(properties_, list); }
  void setScales(Base::Scales* scales) { Base::replaceWithoutFreeing(scales_, scales); }

  // Appends an object with empty face and region lists. The list of objects must exist.
  Object* addEmptyObject(std::string id, int penNumber);

  // A new shot for the caller, valid while this scene and the view live. Null without a view, an
  // object list or a known kind of camera. An eye that lies on a face is moved off it, in the view.
  // Defined by the engine.
  Shot::Shot2d* makeShot(Base::View* view, Algorithm::ShotParameters* parameters);

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  std::unique_ptr<Base::Brushes> brushes_;
  std::unique_ptr<Base::Pens> pens_;
  std::unique_ptr<Geometry::Points3d> points_;
  std::unique_ptr<Objects> objects_;
  std::unique_ptr<Base::Properties> properties_;
  std::unique_ptr<Base::Scales> scales_;
};

}  // namespace SnapshotLib::Scene
