#pragma once

#include <string>
#include <vector>

#include "engine/depth_sort/bounds2d.h"
#include "engine/depth_sort/polygon_relations.h"

namespace SnapshotLib::Algorithm {

// The outline of a shot region, with its box.
class ProjectedPolygonData {
 public:
  const Polygon2& getPoints() const { return points_; }
  // Renews the box too, unless there are no points.
  void setPoints(Polygon2 points);
  const Bounds2D& getBounds() const { return bounds_; }
  void setBounds(const Bounds2D& bounds) { bounds_ = bounds; }

 private:
  Polygon2 points_;
  Bounds2D bounds_;
};

// One face of a shot while it is being sorted.
class ObjectData {
 public:
  // The id of the next record. It runs on from shot to shot.
  static int idCounter;

  static bool compareByDepthIndex(const ObjectData* a, const ObjectData* b) {
    return a->depthIndex_ < b->depthIndex_;
  }

  const std::string& getId() const { return id_; }

  // The shot object that has the face: its id, which need not be unique, and its 0-based position.
  const std::string& getSourceObject() const { return sourceObject_; }
  void setSourceObject(std::string id) { sourceObject_ = std::move(id); }
  size_t getSourceObjectIndex() const { return sourceObjectIndex_; }
  void setSourceObjectIndex(size_t index) { sourceObjectIndex_ = index; }

  // The numbers, in the unsorted shot, of all regions of the face, with or without points.
  const std::vector<int>& getSourceRegions() const { return sourceRegions_; }
  void setSourceRegions(std::vector<int> numbers) { sourceRegions_ = std::move(numbers); }

  // For each projected polygon, the whole scene polygon that it comes from.
  const std::vector<SourcePolygon>& getSourcePolygons() const { return sourcePolygons_; }
  void setSourcePolygons(std::vector<SourcePolygon> polygons) {
    sourcePolygons_ = std::move(polygons);
  }

  const std::vector<ProjectedPolygonData>& getProjectedPolygons() const { return projected_; }
  void setProjectedPolygons(std::vector<ProjectedPolygonData> polygons);

  const Bounds2D& getProjectedBounds() const { return projectedBounds_; }
  void setProjectedBounds(const Bounds2D& bounds) { projectedBounds_ = bounds; }
  // Leaves the box alone when there are no projected polygons.
  void calculateProjectedBounds2D();

  // The 1-based place in the drawing order; -1 until that is known, and for a hidden face.
  int getDepthIndex() const { return depthIndex_; }
  void setDepthIndex(int index) { depthIndex_ = index; }

 private:
  std::string id_ = std::to_string(idCounter++);
  std::string sourceObject_;
  size_t sourceObjectIndex_ = 0;
  std::vector<int> sourceRegions_;
  std::vector<SourcePolygon> sourcePolygons_;
  std::vector<ProjectedPolygonData> projected_;
  Bounds2D projectedBounds_;
  int depthIndex_ = -1;
};

}  // namespace SnapshotLib::Algorithm
