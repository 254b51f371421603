#pragma once

#include <string>

#include "model/base/color.h"
#include "model/base/property.h"
#include "model/base/scale.h"
#include "model/base/view.h"
#include "model/geometry/face.h"
#include "model/geometry/region.h"

namespace SnapshotLib::Shot {

// One projected object. It owns its list of faces, which starts as null.
class Object2d : public Base::BaseLibClass {
 public:
  std::string getId() const { return id_; }
  void setId(std::string id) { id_ = std::move(id); }
  Geometry::Faces2d* getFaces() const { return faces_.get(); }
  void setFaces(Geometry::Faces2d* faces) { Base::replaceWithoutFreeing(faces_, faces); }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  std::string id_;
  std::unique_ptr<Geometry::Faces2d> faces_;
};

class Objects2d : public Base::OwningList<Object2d> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Object, Objects)
};

// A scene as seen from one eye, in the square from -1 to 1. Every field starts as null.
class Shot2d : public Base::BaseLibClass {
 public:
  // Owned.
  Geometry::Points2d* getPoints() const { return points_.get(); }
  Geometry::Regions2dInDrawingOrder* getRegions() const { return regions_.get(); }
  Objects2d* getObjects() const { return objects_.get(); }
  void setPoints(Geometry::Points2d* points) { Base::replaceWithoutFreeing(points_, points); }
  void setRegions(Geometry::Regions2dInDrawingOrder* regions) {
    Base::replaceWithoutFreeing(regions_, regions);
  }
  void setObjects(Objects2d* objects) { Base::replaceWithoutFreeing(objects_, objects); }

  // Borrowed from the scene and the caller, which have to outlive the shot.
  Base::Brushes* getBrushes() const { return brushes_; }
  Base::Pens* getPens() const { return pens_; }
  Base::Scale* getScale() const { return scale_; }
  Base::Property* getProperty() const { return property_; }
  Base::View* getView() const { return view_; }
  void setBrushes(Base::Brushes* brushes) { brushes_ = brushes; }
  void setPens(Base::Pens* pens) { pens_ = pens; }
  void setScale(Base::Scale* scale) { scale_ = scale; }
  void setProperty(Base::Property* property) { property_ = property; }
  void setView(Base::View* view) { view_ = view; }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  Base::Brushes* brushes_ = nullptr;
  Base::Pens* pens_ = nullptr;
  std::unique_ptr<Geometry::Points2d> points_;
  std::unique_ptr<Geometry::Regions2dInDrawingOrder> regions_;
  std::unique_ptr<Objects2d> objects_;
  Base::Scale* scale_ = nullptr;
  Base::Property* property_ = nullptr;
  Base::View* view_ = nullptr;

  // A shot read from a document has no scene to borrow from, so it keeps these lists alive itself.
  std::unique_ptr<Base::Brushes> documentBrushes_;
  std::unique_ptr<Base::Pens> documentPens_;
};

}  // namespace SnapshotLib::Shot
