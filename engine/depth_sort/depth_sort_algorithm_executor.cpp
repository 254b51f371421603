/*
 * Sorts the faces of a shot from back to front in steps that build on each other. Faces become
 * records that pair each projected outline with its scene polygon; these are compared, given a
 * depth index through a graph, and written back to the shot. Relations, graph nodes and sight
 * lines all name a face by its position in objectDataList_, so the list must keep its order until
 * the depth indices are set.
 */
#include "engine/depth_sort/depth_sort_algorithm_executor.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/depth_sort/graph.h"
#include "engine/depth_sort/sight_lines.h"
#include "engine/geometry/model_points.h"

namespace SnapshotLib::Algorithm {
namespace {

using Geometry::Region2d;

// Ids need not be unique, so the object at the same position comes before any other with the id.
const Scene::Object& findSceneObject(const Scene::Scene3D& scene, const std::string& id,
                                     size_t position) {
  if (scene.getObjects()) {
    const auto& objects = *scene.getObjects()->getObjects();
    // With two objects named "a", the second in the shot gets the second in the scene, not the
    // first match.
    if (position < objects.size() && objects[position]->getId() == id) return *objects[position];
    const auto found = std::ranges::find(objects, id, &Scene::Object::getId);
    if (found != objects.end()) return **found;
  }
  throw std::out_of_range("the scene has no object \"" + id + "\"");
}

// An edge without length crosses nothing and bounds nothing, and near the horizon most are such.
ProjectedPolygonData withoutRepeats(Polygon2 outline) {
  outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
  // The outline is closed, so its last point also meets its first: A A B C A becomes A B C. A
  // single point is kept, because OutlineProbe reads the last point of each outline.
  if (outline.size() > 1 && outline.back() == outline.front()) outline.pop_back();
  ProjectedPolygonData polygon;
  polygon.setPoints(std::move(outline));
  return polygon;
}

Graph orderingGraph(const std::vector<ObjectData>& faces, const FaceRelations& relations) {
  Graph graph;
  // Nodes are added in list order, so a node's index equals the face's position, and the edges
  // below can use positions directly.
  for (const ObjectData& face : faces) graph.addNode(face.getId());
  for (int face = 0; face < std::ssize(faces); ++face) {
    for (const auto [earlier, location] : relations.rows[face]) {
      // An edge starts at the face to be drawn first: in row 5, face 2 gives the edge 2 to 5 when
      // it is behind, and 5 to 2 otherwise.
      location == Location::Behind ? graph.addEdge(earlier, face) : graph.addEdge(face, earlier);
    }
  }
  return graph;
}

}  // namespace

void DepthSortAlgorithmExecutor::run() {
  std::cout << "Calculating objects order\n\n";
  if (!scene_ || !shot_ || !shot_->getObjects() || !shot_->getRegions()) return;
  fillObjectDataList();
  classifyObjects();
  calculateObjectsOrder();
  rebuildShot();
}

void DepthSortAlgorithmExecutor::fillObjectDataList() {
  const auto& objects = *shot_->getObjects()->getObjects();
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]->getFaces()) continue;
    const Scene::Object& source = findSceneObject(*scene_, objects[i]->getId(), i);
    for (const auto* face : *objects[i]->getFaces()) addRecord(*face, i, source);
  }
}

// A face without points gets no record.
void DepthSortAlgorithmExecutor::addRecord(const Geometry::Face2d& face, size_t objectIndex,
                                           const Scene::Object& source) {
  std::vector<ProjectedPolygonData> projected;
  std::vector<SourcePolygon> polygons;
  for (const int number : *face.getRegions()) {
    const Region2d* region = shot_->getRegions()->getRegions()->at(positionOf(number));
    // Skipped before either list grows, so that projected[k] and polygons[k] describe the same
    // region.
    if (region->getPoints()->empty()) continue;
    projected.push_back(withoutRepeats(outlineOf(*region, shot_->getPoints())));
    const int sourcePosition = positionOf(region->getSourceRegionNumber());
    polygons.emplace_back(
        outlineOf(*source.getRegions()->getRegion(sourcePosition), scene_->getPoints()));
  }
  // Such a face is gone from the shot after rebuildShot(), which puts back only faces that have a
  // record.
  if (projected.empty()) return;

  ObjectData& record = objectDataList_.emplace_back();
  record.setSourceObject(source.getId());
  record.setSourceObjectIndex(objectIndex);
  record.setSourceRegions(*face.getRegions());
  record.setProjectedPolygons(std::move(projected));
  record.setSourcePolygons(std::move(polygons));
}

void DepthSortAlgorithmExecutor::classifyObjects() {
  if (scene_ && shot_) classifyObjectsByBoundingBoxes();
}

void DepthSortAlgorithmExecutor::classifyObjectsByBoundingBoxes() {
  relations_ = classifyFaces(objectDataList_);
}

// Leaves the records of the visible faces, in drawing order.
void DepthSortAlgorithmExecutor::calculateObjectsOrder() {
  SightLines sight(objectDataList_, shot_->getView());
  const auto isReal = [&sight](int behind, int inFront) { return sight.confirm(behind, inFront); };
  int depthIndex = 0;
  for (const int face : orderingGraph(objectDataList_, relations_).sortAllNodes(isReal)) {
    objectDataList_[face].setDepthIndex(++depthIndex);
  }
  for (size_t face = 0; face < objectDataList_.size(); ++face) {
    ObjectData& record = objectDataList_[face];
    // The graph returns only faces with edges; the other visible ones follow in list order. With
    // faces 0 to 3, a single edge 2 to 0 and face 3 hidden, the indices are 2, 3, 1 and -1.
    if (record.getDepthIndex() < 1 && !relations_.hidden[face]) record.setDepthIndex(++depthIndex);
  }
  std::erase_if(objectDataList_, [](const ObjectData& face) { return face.getDepthIndex() < 1; });
  std::ranges::sort(objectDataList_, ObjectData::compareByDepthIndex,
                    [](const ObjectData& face) { return &face; });
}

void DepthSortAlgorithmExecutor::rebuildShot() {
  const auto& objects = *shot_->getObjects()->getObjects();
  for (const Shot::Object2d* object : objects) {
    if (object->getFaces()) object->getFaces()->clear();
  }
  Geometry::Regions2dInDrawingOrder unsorted;  // Takes with it the regions that are not moved back.
  unsorted.getRegions()->swap(*shot_->getRegions()->getRegions());
  // The pointers are noted before the loop below sets the moved entries to null, so that a copy
  // can still find its original.
  const std::vector<const Region2d*> byPosition(unsorted.begin(), unsorted.end());
  for (const ObjectData& record : objectDataList_) {
    auto face = std::make_unique<Geometry::Face2d>();
    for (const int number : record.getSourceRegions()) {
      // A second face with the same region gets a copy.
      Region2d* region = std::exchange((*unsorted.getRegions())[number - 1], nullptr);
      shot_->getRegions()->addRegion(region ? region : new Region2d(*byPosition[number - 1]));
      // Regions count from 1, so the size after adding is the new number: if the first record has
      // the regions 7 and 3, they become 1 and 2.
      face->addRegion(shot_->getRegions()->size());
    }
    objects[record.getSourceObjectIndex()]->getFaces()->addFace(face.release());
  }
}

}  // namespace SnapshotLib::Algorithm
