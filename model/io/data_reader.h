#pragma once

#include <string>

#include "model/scene/scene.h"
#include "model/shot/shot.h"

namespace SnapshotLib::IO {

// The scene or shot that is read is the caller's. A document that does not parse gives null, after
// a message on standard output. A bad colour component or pen width throws, as its setter does.
class DataReader {
 public:
  // The lines of the file without their line ends. Ends the process with status 1 when the file
  // cannot be read, and so do the two file readers: they serve the developer tools only.
  static std::string readFileIntoString(const std::string& path);

  static Scene::Scene3D* readSceneFile(const std::string& path);
  static Shot::Shot2d* readShotFile(const std::string& path);
  static Scene::Scene3D* readSceneString(const std::string& json);
  static Shot::Shot2d* readShotString(const std::string& json);

  // The root is an object. At a syntax error one line goes to standard error, and the result holds
  // the members read up to there.
  static std::string Json5_to_Json(const std::string& json5);
};

}  // namespace SnapshotLib::IO
