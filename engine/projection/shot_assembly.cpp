// ShotCreator: from projected outlines to the points, regions, faces and objects of a shot.

#include <iostream>
#include <string>

#include "engine/geometry/model_points.h"
#include "engine/projection/point_numbering.h"
#include "engine/projection/shot_creator.h"
#include "model/utils/progressbar_utils.h"

namespace SnapshotLib::Algorithm {
namespace {

using Geometry::Region2d;
using Part = std::vector<Geometry::EdgeStartPoint2d>;

// Appends the number of each edge of the part once for every edge of the other that it lies on.
void findSharedEdges(const Part& part, const Part& other, std::vector<int>& numbers) {
  const auto same = [](Vec2 a, const Geometry::Point2d& b) {
    return isNear(a, toVec(b), ShotCreator::pointsPrecision);
  };
  for (size_t a = 0; a < part.size(); ++a) {
    const Vec2 start = toVec(part[a]);
    const Vec2 end = toVec(part[(a + 1) % part.size()]);
    for (size_t b = 0; b < other.size(); ++b) {
      if (!same(start, other[b])) continue;
      // The other part may run along the shared edge in either direction, so both neighbours are
      // tried. Adding the size before taking 1 keeps the unsigned index from wrapping at b = 0.
      for (const size_t neighbour : {b + 1, b + other.size() - 1}) {
        if (same(end, other[neighbour % other.size()])) numbers.push_back(static_cast<int>(a) + 1);
      }
    }
  }
}

// First the edges shared with other parts, then those on the scene's docking edges; each once.
void addDockingEdges(Region2d& region, const Part& part, const std::vector<int>& shared) {
  if (part.empty()) return;
  std::vector<int>& numbers = *region.getDockingEdges();
  numbers.reserve(part.size());
  // Edge numbers start at 1, so entry 0 stays unused. With shared edges 3, 3 and 1 and edge 2 on a
  // docking edge of the scene, the list becomes 3, 1, 2.
  std::vector<bool> listed(part.size() + 1);
  for (const int number : shared) {
    if (!listed[number]) numbers.push_back(number);
    listed[number] = true;
  }
  for (int j = 0; j < std::ssize(part); ++j) {
    // projectChain cleared this flag for points that lie on a docking edge of the region's
    // outline.
    if (!part[j].getHasEdge() && !listed[j + 1]) numbers.push_back(j + 1);
  }
}

int faceCountOf(const Scene::Object& object) {
  return object.getFaces() ? object.getFaces()->size() : 0;
}

// Throws std::out_of_range when the object has no such face.
int facePosition(const Scene::Object& object, int number) {
  if (number < 1 || number > faceCountOf(object)) Base::throwBadIndex(positionOf(number));
  return number - 1;
}

void colorByProperty(Region2d& region, const Scene::Object& object, const Shot::Shot2d& shot) {
  if (!shot.getProperty() || !shot.getScale()) return;
  const int position = facePosition(object, region.getFaceNumber());
  const auto* face = dynamic_cast<const Geometry::VFace*>(object.getFaces()->getFace(position));
  // Only a VFace carries property values; regions of other faces keep the colour they have.
  if (!face) return;
  if (const auto value = face->getPropertyValue(shot.getProperty()->getNumber())) {
    region.setOverrideColor(shot.getScale()->getColor(*value));
  }
}

// Faces without regions are left out.
std::unique_ptr<Shot::Object2d> createObject(const std::string& id,
                                             std::vector<std::vector<int>> regionsOfFaces) {
  auto object = std::make_unique<Shot::Object2d>();
  object->setId(id);
  object->setFaces(new Geometry::Faces2d);
  for (std::vector<int>& numbers : regionsOfFaces) {
    // Leaving a face out moves up those after it: if the second of three has no regions, the third
    // scene face becomes the second face of the shot.
    if (numbers.empty()) continue;
    auto face = std::make_unique<Geometry::Face2d>();
    *face->getRegions() = std::move(numbers);
    object->getFaces()->addFace(face.release());
  }
  return object;
}

}  // namespace

std::vector<ShotCreator::EdgeNumbers> ShotCreator::getDockingEdges(const ProjectedRegion& parts) {
  std::vector<EdgeNumbers> numbers(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    for (size_t j = 0; j < parts.size(); ++j) {
      // A part would match itself along its whole outline. The matches with the others are the
      // seams inside one region, which become docking edges and so are not drawn as lines.
      if (j != i) findSharedEdges(parts[i], parts[j], numbers[i]);
    }
  }
  return numbers;
}

std::unique_ptr<Shot::Shot2d> ShotCreator::assembleShot(
    const std::vector<ProjectedObject>& projected) const {
  auto shot = createEmptyShot();
  // One numbering serves all objects, so points of different objects that nearly coincide share a
  // number.
  PointNumbering numbering(Geometry::Point2d::Precision);
  for (int i = 0; i < std::ssize(projected); ++i) {
    // This stage covers the progress from 15 up to 30: with three objects it reports 15, 20 and
    // 25.
    Utils::ProgressbarUtils::getInstance()->setProgress(15.0 + i * (15.0 / projected.size()));
    addObject(*shot, i, projected[i], numbering);
  }
  // The points are added in the order of their numbers, once all objects are done, so that the
  // numbers stored in the regions fit their places in the list.
  for (const Vec2 point : numbering.points()) {
    shot->getPoints()->addPoint(new Geometry::Point2d(point.x, point.y));
  }
  return shot;
}

std::unique_ptr<Shot::Shot2d> ShotCreator::createEmptyShot() const {
  auto shot = std::make_unique<Shot::Shot2d>();
  shot->setView(view_);
  shot->setBrushes(brushes_);
  shot->setPens(pens_);
  shot->setPoints(new Geometry::Points2d);
  shot->setRegions(new Geometry::Regions2dInDrawingOrder);
  shot->setObjects(new Shot::Objects2d);
  // colorByProperty needs both the scale and the property, so neither is set unless both numbers
  // are chosen.
  if (propertyNum_ > 0 && scaleNum_ > 0) {
    if (scales_) shot->setScale(scales_->getScale(scaleNum_ - 1));
    if (properties_) shot->setProperty(properties_->getProperty(propertyNum_));
  }
  return shot;
}

void ShotCreator::addObject(Shot::Shot2d& shot, int index, const ProjectedObject& projected,
                            PointNumbering& numbering) const {
  const Scene::Object& object = *objects_->getObject(index);
  std::vector<std::vector<int>> regionsOfFaces(faceCountOf(object));
  for (int r = 0; r < std::ssize(projected); ++r) {
    // A region with nothing visible adds nothing to the shot, but r still counts it, as r is also
    // its position in the scene object.
    if (projected[r].empty()) continue;
    Region2d blank = object.makeBlankShotRegion(index, r);
    colorByProperty(blank, object, shot);
    // Region numbers start at 1. If the shot has 7 regions and this one comes in three parts, they
    // get the numbers 8, 9 and 10, which all go to the same face.
    const int first = shot.getRegions()->size() + 1;
    addParts(shot, blank, projected[r], numbering);
    if (blank.getFaceNumber() < 0) {
      std::cout << "Scene::Object \"" << object.getId() << "\" has region \"" << std::to_string(r)
                << "\" with undefined face number\n";
      // The parts are already in the shot by now and stay there, but belong to no face.
      continue;
    }
    auto& ofFace = regionsOfFaces[facePosition(object, blank.getFaceNumber())];
    for (int number = first; number <= shot.getRegions()->size(); ++number) {
      ofFace.push_back(number);
    }
  }
  // The object is added even when none of its regions is visible, so that objects of the shot keep
  // the positions they have in the scene.
  shot.getObjects()->addObject(createObject(object.getId(), std::move(regionsOfFaces)).release());
}

// One region for each part.
void ShotCreator::addParts(Shot::Shot2d& shot, const Region2d& blank, const ProjectedRegion& parts,
                           PointNumbering& numbering) {
  const std::vector<EdgeNumbers> sharedEdges = getDockingEdges(parts);
  for (size_t p = 0; p < parts.size(); ++p) {
    // Each part starts as a copy of the blank region, and so shares its face number and any colour
    // set by colorByProperty.
    auto region = std::make_unique<Region2d>(blank);
    region->getPoints()->reserve(parts[p].size());
    for (const auto& point : parts[p]) region->addPoint(numbering.numberOf(toVec(point)));
    addDockingEdges(*region, parts[p], sharedEdges[p]);
    shot.getRegions()->addRegion(region.release());
  }
}

}  // namespace SnapshotLib::Algorithm
