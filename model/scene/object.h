#pragma once

#include <string>

#include "model/geometry/face.h"
#include "model/geometry/region.h"

class vtkPolyData;
template <class T>
class vtkSmartPointer;

namespace SnapshotLib::Scene {

// One model element. It owns its four lists, which start as null.
class Object : public Base::BaseLibClass {
 public:
  // The engine's work fields hold one entry per region. They are freed with the object, the
  // projected points included.
  using RegionsPolyData = std::vector<vtkSmartPointer<vtkPolyData>>;
  using RegionsVisiblePolygons = std::vector<std::vector<std::vector<std::vector<double>>>>;
  using RegionsProjectedPolygons =
      std::vector<std::vector<std::vector<Geometry::EdgeStartPoint2d*>>>;

  Object();
  ~Object() override;

  std::string getId() const { return id_; }
  void setId(std::string id) { id_ = std::move(id); }
  int getPartsCount() const { return partsCount_; }
  void setPartsCount(int count) { partsCount_ = count; }
  int getPenNumber() const { return penNumber_; }
  void setPenNumber(int number) { penNumber_ = number; }

  Geometry::Faces* getFaces() const { return faces_.get(); }
  Geometry::Parts* getParts() const { return parts_.get(); }
  Geometry::Regions* getRegions() const { return regions_.get(); }
  Geometry::Overlays* getOverlays() const { return overlays_.get(); }
  void setFaces(Geometry::Faces* faces) { Base::replaceWithoutFreeing(faces_, faces); }
  void setParts(Geometry::Parts* parts) { Base::replaceWithoutFreeing(parts_, parts); }
  void setRegions(Geometry::Regions* regions) { Base::replaceWithoutFreeing(regions_, regions); }
  void setOverlays(Geometry::Overlays* list) { Base::replaceWithoutFreeing(overlays_, list); }

  RegionsPolyData* getRegionsPolyData() const { return regionsPolyData_.get(); }
  RegionsPolyData* getRegionsClippedPolyData() const { return regionsClippedPolyData_.get(); }
  RegionsVisiblePolygons* getRegionsVisiblePolygons() const {
    return regionsVisiblePolygons_.get();
  }
  RegionsProjectedPolygons* getRegionsProjectedPolygons() const {
    return regionsProjectedPolygons_.get();
  }
  void setRegionsPolyData(RegionsPolyData* polyData);
  void setRegionsClippedPolyData(RegionsPolyData* polyData);
  void setRegionsVisiblePolygons(RegionsVisiblePolygons* polygons);
  void setRegionsProjectedPolygons(RegionsProjectedPolygons* polygons);

  // The position of the region on which the eye lay in the last shot, or -1.
  int getCameraInRegionIndex() const { return cameraInRegionIndex_; }
  void setCameraInRegionIndex(int index) { cameraInRegionIndex_ = index; }

  // A shot region, still without points, that stands for one of this object's regions. It takes the
  // positions of the object in its scene and of the region in the object.
  Geometry::Region2d makeBlankShotRegion(int objectIndex, int regionIndex) const;

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  struct DeleteWithPoints {
    void operator()(RegionsProjectedPolygons* regions) const;
  };

  std::string id_;
  int partsCount_ = 0;
  int penNumber_ = -1;
  std::unique_ptr<Geometry::Faces> faces_;
  std::unique_ptr<Geometry::Parts> parts_;
  std::unique_ptr<Geometry::Regions> regions_;
  std::unique_ptr<Geometry::Overlays> overlays_;
  std::unique_ptr<RegionsPolyData> regionsPolyData_;
  std::unique_ptr<RegionsPolyData> regionsClippedPolyData_;
  std::unique_ptr<RegionsVisiblePolygons> regionsVisiblePolygons_;
  std::unique_ptr<RegionsProjectedPolygons, DeleteWithPoints> regionsProjectedPolygons_;
  int cameraInRegionIndex_ = -1;
};

class Objects : public Base::OwningList<Object> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Object, Objects)
};

}  // namespace SnapshotLib::Scene
