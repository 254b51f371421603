#pragma once

#include <optional>

#include "model/base/color.h"

namespace SnapshotLib::Geometry {

// A filled polygon of a face: point numbers in boundary order, and the numbers of its docking
// edges, which lie inside the face and are not outlined. Edge k runs from point k to the next.
class RegionBase : public Base::BaseLibClass {
 public:
  int getBrushNumber() const { return brushNumber_; }
  void setBrushNumber(int number) { brushNumber_ = number; }
  int getFaceNumber() const { return faceNumber_; }
  void setFaceNumber(int number) { faceNumber_ = number; }

  OMBRIX_NUMBER_LIST_OPERATIONS(Point, Points, points_)
  void clearPoints() { points_.clear(); }
  OMBRIX_NUMBER_LIST_OPERATIONS(DockingEdge, DockingEdges, dockingEdges_)
  void clearDockingEdges() { dockingEdges_.clear(); }

  BaseLibClass* deserialize(JsonDoc::Node node) override;

 protected:
  RegionBase() = default;

  void writeBrushAndFace(JsonDoc::Node& node) const;
  void writeBoundary(JsonDoc::Node& node) const;

 private:
  int brushNumber_ = -1;
  int faceNumber_ = -1;
  Base::NumberList points_;
  Base::NumberList dockingEdges_;
};

// A planar polygon over the scene's points.
class Region : public RegionBase {
 public:
  JsonDoc::Node serialize() const override;
};

// A polygon over the shot's points. A copy has its own lists.
class Region2d : public RegionBase {
 public:
  int getObjectNumber() const { return objectNumber_; }
  void setObjectNumber(int number) { objectNumber_ = number; }
  int getPenNumber() const { return penNumber_; }
  void setPenNumber(int number) { penNumber_ = number; }
  // The region of the scene object that this one was projected from.
  int getSourceRegionNumber() const { return sourceRegionNumber_; }
  void setSourceRegionNumber(int number) { sourceRegionNumber_ = number; }
  // Fills the region in place of its brush. Documents do not hold it.
  std::optional<Base::Color> getOverrideColor() const { return overrideColor_; }
  void setOverrideColor(Base::Color color) { overrideColor_ = color; }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  int objectNumber_ = -1;
  int penNumber_ = -1;
  int sourceRegionNumber_ = -1;
  std::optional<Base::Color> overrideColor_;
};

class Regions : public Base::OwningList<Region> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Region, Regions)
};

// Back to front.
class Regions2dInDrawingOrder : public Base::OwningList<Region2d> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Region, Regions)
};

}  // namespace SnapshotLib::Geometry
