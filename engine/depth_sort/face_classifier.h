#pragma once

#include <vector>

#include "engine/depth_sort/object_data.h"

namespace SnapshotLib::Algorithm {

// What the drawing order needs to know about the faces, which are named by their positions.
struct FaceRelations {
  struct Relation {
    int earlierFace;
    Location location;  // Of the earlier face; never undecided.
  };

  // A face is hidden when one other face covers it, each of its polygons with a single polygon.
  std::vector<bool> hidden;
  // For each face, the earlier ones that overlap it, ascending. Hidden faces take no part.
  std::vector<std::vector<Relation>> rows;
};

// Takes the progress of the shot from 30 towards 100.
FaceRelations classifyFaces(const std::vector<ObjectData>& faces);

}  // namespace SnapshotLib::Algorithm
