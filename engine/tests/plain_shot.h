#pragma once

#include <string>
#include <vector>

#include "engine/geometry/vec.h"
#include "engine/tests/scenes.h"

// A shot made the plain way: VTK's filters run once per region, and everything is compared with
// everything. It shares only the public utilities with the engine, whose shots must equal it.
namespace SnapshotLib::test {

struct PlainRegion {
  int object, pen, brush, face, sourceRegion;
  std::vector<int> points;
  std::vector<int> dockingEdges;

  friend bool operator==(const PlainRegion&, const PlainRegion&) = default;
};

struct PlainShot {
  std::vector<Coordinates> points;
  std::vector<PlainRegion> regions;
  std::vector<std::vector<std::vector<int>>> faces;  // Region numbers, by object and face.
  Vec3 eye;
  int hiddenFaces = 0;
  bool hasCycleInPicture = false;
  std::string cycleLog;  // Empty unless faces really cover one another in a cycle.
};

// The faces are called firstId, firstId + 1, ... in the log.
PlainShot makePlainShot(const Scene::Scene3D& scene, const Pose& pose, int firstId = 1);

}  // namespace SnapshotLib::test
