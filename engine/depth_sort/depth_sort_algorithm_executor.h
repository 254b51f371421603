#pragma once

#include <vector>

#include "engine/depth_sort/face_classifier.h"
#include "engine/depth_sort/object_data.h"
#include "model/scene/scene.h"
#include "model/shot/shot.h"

namespace SnapshotLib::Algorithm {

// Puts the faces of a shot in order from back to front, and takes out the hidden ones. An executor
// runs once, and owns neither the scene nor the shot.
class DepthSortAlgorithmExecutor {
 public:
  void setScene(Scene::Scene3D* scene) { scene_ = scene; }
  void setShot(Shot::Shot2d* shot) { shot_ = shot; }

  // Only faces that overlap in a cycle can come out of order; such a cycle is reported by Graph.
  // Throws std::out_of_range, with the shot unchanged, when it refers to something that is missing.
  void run();

 private:
  void fillObjectDataList();
  void addRecord(const Geometry::Face2d& face, size_t objectIndex, const Scene::Object& source);
  void classifyObjects();
  void classifyObjectsByBoundingBoxes();
  void calculateObjectsOrder();
  void rebuildShot();

  std::vector<ObjectData> objectDataList_;
  FaceRelations relations_;
  Scene::Scene3D* scene_ = nullptr;
  Shot::Shot2d* shot_ = nullptr;
};

}  // namespace SnapshotLib::Algorithm
