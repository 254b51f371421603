#pragma once

#include <string>

#include "model/scene/scene.h"
#include "model/shot/shot.h"

namespace SnapshotLib::IO {

// Coordinates are written with six significant digits. A value that is infinite or no number could
// not be read back, and raises std::runtime_error before any file is touched.
class DataWriter {
 public:
  static std::string writeSceneString(const Scene::Scene3D* scene);
  static std::string writeShotString(const Shot::Shot2d* shot);

  // These throw std::runtime_error, naming the path, when the file was not written.
  static void writeSceneFile(const Scene::Scene3D* scene, const std::string& path);
  static void writeShotFile(const Shot::Shot2d* shot, const std::string& path);
};

}  // namespace SnapshotLib::IO
