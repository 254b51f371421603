#include "engine/depth_sort/face_classifier.h"

#include <algorithm>
#include <ranges>

#include "engine/depth_sort/box_tree.h"
#include "engine/depth_sort/outline_probe.h"
#include "model/utils/progressbar_utils.h"

namespace SnapshotLib::Algorithm {
namespace {

// A value for each of the few faces that one face has to do with. Clearing costs only those.
template <typename Value>
class FaceTally {
 public:
  explicit FaceTally(size_t faceCount) : places_(faceCount, -1) {}

  Value& operator[](int face) {
    if (places_[face] < 0) {
      places_[face] = static_cast<int>(entries_.size());
      entries_.emplace_back(face, Value{});
    }
    return entries_[places_[face]].second;
  }
  const std::vector<std::pair<int, Value>>& entries() const { return entries_; }
  void clear() {
    for (const auto& entry : entries_) places_[entry.first] = -1;
    entries_.clear();
  }

 private:
  std::vector<int> places_;
  std::vector<std::pair<int, Value>> entries_;
};

// Over the overlapping polygons of two faces: where the earlier face lies. A tie puts it in front.
struct Vote {
  int behind = 0;
  int inFront = 0;

  void cast(Location location) {
    behind += location == Location::Behind;
    inFront += location == Location::InFront;
  }
  Location outcome() const {
    if (behind > inFront) return Location::Behind;
    return inFront > 0 ? Location::InFront : Location::Undecided;
  }
};

std::vector<const ProjectedPolygonData*> outlinesOf(const std::vector<ObjectData>& faces) {
  std::vector<const ProjectedPolygonData*> outlines;
  for (const ObjectData& face : faces) {
    for (const auto& polygon : face.getProjectedPolygons()) outlines.push_back(&polygon);
  }
  return outlines;
}

// Works on the polygons of all faces in one list, in the order of the faces.
class FaceClassifier {
 public:
  explicit FaceClassifier(const std::vector<ObjectData>& faces);

  FaceRelations run() &&;

 private:
  struct Polygon {
    const Bounds2D* box;
    const SourcePolygon* source;
    int face;
    int lastCover = -1;  // The face last found to cover it.
  };

  auto polygonsOf(int face) const {
    return std::views::iota(firstPolygon_[face], firstPolygon_[face + 1]);
  }
  BoxTree indexVisiblePolygons() const;
  std::vector<int> facesByPlace(const BoxTree& tree) const;
  Location locateEarlier(const Polygon& a, const Polygon& b) const;
  bool liesBehind(const Polygon& polygon, const Polygon& cover) const;
  bool probesBefore(int face, int other) const;
  void hideFacesCoveredBy(int cover, const BoxTree& tree);
  void relateOverlappingFaces(int face, const BoxTree& tree);

  std::vector<Polygon> polygons_;
  std::vector<int> firstPolygon_{0};  // For each face, and past the last.
  std::vector<size_t> longestOutline_;
  OutlineProbe probe_;
  FaceTally<size_t> coveredCounts_;
  FaceTally<Vote> votes_;
  FaceRelations relations_;
};

FaceClassifier::FaceClassifier(const std::vector<ObjectData>& faces)
    : longestOutline_(faces.size()),
      probe_(outlinesOf(faces)),
      coveredCounts_(faces.size()),
      votes_(faces.size()) {
  for (int face = 0; face < std::ssize(faces); ++face) {
    const auto& outlines = faces[face].getProjectedPolygons();
    for (size_t k = 0; k < outlines.size(); ++k) {
      polygons_.push_back({&outlines[k].getBounds(), &faces[face].getSourcePolygons()[k], face});
      longestOutline_[face] = std::max(longestOutline_[face], outlines[k].getPoints().size());
    }
    firstPolygon_.push_back(static_cast<int>(polygons_.size()));
  }
  relations_.hidden.resize(faces.size());
  relations_.rows.resize(faces.size());
}

// Hidden faces are found first, because no other relation of theirs matters.
FaceRelations FaceClassifier::run() && {
  const BoxTree all = indexVisiblePolygons();
  const std::vector<int> faces = facesByPlace(all);
  for (const int face : faces) hideFacesCoveredBy(face, all);

  const BoxTree visible = indexVisiblePolygons();
  for (size_t done = 0; done < faces.size(); ++done) {
    Utils::ProgressbarUtils::getInstance()->setProgress(done * (70.0 / faces.size()) + 30.0);
    if (!relations_.hidden[faces[done]]) relateOverlappingFaces(faces[done], visible);
  }
  for (auto& row : relations_.rows) {
    std::ranges::sort(row, {}, &FaceRelations::Relation::earlierFace);
  }
  return std::move(relations_);
}

// Any order gives the same relations. In this one, a face finds its neighbours in the cache.
std::vector<int> FaceClassifier::facesByPlace(const BoxTree& tree) const {
  std::vector<int> faces;
  for (const BoxTree::Entry& entry : tree.entries()) {
    const int face = polygons_[entry.item].face;
    if (entry.item == firstPolygon_[face]) faces.push_back(face);
  }
  return faces;
}

BoxTree FaceClassifier::indexVisiblePolygons() const {
  std::vector<BoxTree::Entry> entries;
  for (int i = 0; i < std::ssize(polygons_); ++i) {
    if (!relations_.hidden[polygons_[i].face]) entries.push_back({*polygons_[i].box, i});
  }
  return BoxTree(std::move(entries));
}

// The test is not symmetric: it always starts from the plane of the later face.
Location FaceClassifier::locateEarlier(const Polygon& a, const Polygon& b) const {
  return a.face > b.face ? checkPolygonsLocation(*a.source, *b.source)
                         : checkPolygonsLocation(*b.source, *a.source);
}

bool FaceClassifier::liesBehind(const Polygon& polygon, const Polygon& cover) const {
  const bool isEarlier = polygon.face < cover.face;
  return locateEarlier(polygon, cover) == (isEarlier ? Location::Behind : Location::InFront);
}

// Each pair of faces is looked at from one side: that of the longer outline, which costs less.
bool FaceClassifier::probesBefore(int face, int other) const {
  return std::pair(longestOutline_[face], face) > std::pair(longestOutline_[other], other);
}

// A cover may be hidden itself. Polygons that enclose each other have the same corners, and only
// one of them lies behind the other, so two faces never cover each other.
void FaceClassifier::hideFacesCoveredBy(int cover, const BoxTree& tree) {
  coveredCounts_.clear();
  for (const int index : polygonsOf(cover)) {
    probe_.aimAt(index);
    tree.forEachMeeting(*polygons_[index].box, [&](const BoxTree::Entry& entry) {
      Polygon& other = polygons_[entry.item];
      if (other.face == cover || other.lastCover == cover || relations_.hidden[other.face]) return;
      if (!probe_.encloses(entry) || !liesBehind(other, polygons_[index])) return;
      other.lastCover = cover;
      relations_.hidden[other.face] = ++coveredCounts_[other.face] == polygonsOf(other.face).size();
    });
  }
}

void FaceClassifier::relateOverlappingFaces(int face, const BoxTree& tree) {
  votes_.clear();
  for (const int index : polygonsOf(face)) {
    probe_.aimAt(index);
    tree.forEachMeeting(*polygons_[index].box, [&](const BoxTree::Entry& entry) {
      const Polygon& other = polygons_[entry.item];
      if (probesBefore(face, other.face) && probe_.overlaps(entry)) {
        votes_[other.face].cast(locateEarlier(polygons_[index], other));
      }
    });
  }
  for (const auto& [other, vote] : votes_.entries()) {
    if (vote.outcome() == Location::Undecided) continue;
    relations_.rows[std::max(face, other)].push_back({std::min(face, other), vote.outcome()});
  }
}

}  // namespace

FaceRelations classifyFaces(const std::vector<ObjectData>& faces) {
  return FaceClassifier(faces).run();
}

}  // namespace SnapshotLib::Algorithm
