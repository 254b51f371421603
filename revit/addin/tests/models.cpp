/*
 * Makes buildings, ground, foliage and slats as lists of elements in plain coordinates. Each maker
 * returns a `Model` of its own, put together from boxes or single faces. `moved` maps the corners
 * of a finished model, and `documentText` writes one as JSON. Once the host has parsed such a
 * text, `sceneOf` makes the scene of its elements. No state is kept here between calls, and the
 * random crown starts from a fixed seed.
 */
#include "revit/addin/tests/models.h"

#include <nlohmann/json.hpp>
#include <random>

#include "platform/host/document/collector.h"
#include "revit/addin/shot/scene_building.h"

namespace models {
namespace {

constexpr int kStoreys = 10;
constexpr int kBays = 16;
constexpr double kStoreyHeight = 10;
constexpr double kBayWidth = 12;
constexpr double kDepth = 48;
// The slab fills the rest of the storey, from 9.25 to 10.
constexpr double kClearHeight = 9.25;

// One room with its wall, window and balcony. In its own coordinates x runs along the facade and y
// into the house.
class Bay {
 public:
  Bay(Model& model, double x, double z, bool isNorth)
      : model_(model), x_(x), z_(z), isNorth_(isNorth) {}

  void build() {
    addWalls();
    addWindow();
    addBalcony();
  }

 private:
  void add(city::Point low, city::Point high, std::array<int, 3> color, int transparency = 0) {
    // A north bay is mirrored in y about the middle of the house: the facade wall from 0 to 1
    // lands at 47 to 48, and the balcony from -4 to 0 at 48 to 52. `low` must not exceed `high` on
    // any axis.
    const double south = isNorth_ ? kDepth - high[1] : low[1];
    const city::Point from{x_ + low[0], south, z_ + low[2]};
    const city::Point to{x_ + high[0], south + high[1] - low[1], z_ + high[2]};
    model_.emplace_back(box({from, to}, transparency)).color = color;
  }

  void addWalls() {
    constexpr std::array kPlaster{226, 208, 176};
    add({0, 0, 0}, {2, 1, kClearHeight}, kPlaster);
    add({10, 0, 0}, {kBayWidth, 1, kClearHeight}, kPlaster);
    add({2, 0, 0}, {10, 1, 1}, kPlaster);
    add({2, 0, 8}, {10, 1, kClearHeight}, kPlaster);
    // The partition straddles the line between this bay and the one before.
    add({-0.2, 1, 0}, {0.2, 20, kClearHeight}, {190, 205, 185});
    // The back walls end at 20.4 from either facade, which leaves a corridor 7.2 wide.
    add({0, 20, 0}, {kBayWidth, 20.4, kClearHeight}, {205, 190, 185});
  }

  void addWindow() {
    constexpr std::array kOak{128, 92, 60};
    for (const double z : {1.0, 7.8}) add({2, 0.3, z}, {10, 0.6, z + 0.2}, kOak);
    for (const double x : {2.0, 5.9, 9.8}) add({x, 0.3, 1.2}, {x + 0.2, 0.6, 7.8}, kOak);
    // Each pane is 3.7 wide and just fills the gap between two uprights, 2.2 to 5.9 and 6.1 to
    // 9.8.
    for (const double x : {2.2, 6.1}) {
      add({x, 0.42, 1.2}, {x + 3.7, 0.48, 7.8}, {150, 200, 230}, 80);
    }
  }

  void addBalcony() {
    constexpr std::array kSteel{70, 70, 80};
    add({1, -4, -0.5}, {11, 0, 0}, {200, 200, 200});
    add({1, -4, 3.4}, {11, -3.85, 3.5}, kSteel);
    for (int bar = 0; bar < 27; ++bar) {
      // The last of the 27 bars starts at 1 + 26 * 0.382 = 10.932 and so ends short of the slab's
      // edge at 11.
      const double x = 1 + bar * 0.382;
      add({x, -3.95, 0}, {x + 0.05, -3.9, 3.4}, kSteel);
    }
  }

  // Held by reference: a bay must not outlive the model that it builds into.
  Model& model_;
  double x_;
  double z_;
  bool isNorth_;
};

}  // namespace

Element box(const city::Box& box, int transparency) {
  Element element{{}, transparency};
  for (const city::Loop& loop : city::facesOf(box)) element.faces.push_back({loop});
  return element;
}

Model cityOf(int faceCount) {
  Model model;
  // The division rounds down, so the model may have a few faces fewer than asked for.
  for (const city::Box& house : city::makeBoxes(faceCount / city::kFacesPerBox)) {
    model.push_back(box(house));
  }
  return model;
}

// A bay has 42 boxes: 6 of walls, 7 of window and 29 of balcony. With 320 bays and ten slabs that
// makes 13,450.
Model building() {
  Model model;
  for (int storey = 0; storey < kStoreys; ++storey) {
    const double z = storey * kStoreyHeight;
    const city::Box slab{{0, 0, z + kClearHeight}, {kBays * kBayWidth, kDepth, z + kStoreyHeight}};
    model.emplace_back(box(slab)).color = {235, 235, 230};
    // Two bays share each place along the facade, even numbers south and odd ones north. The
    // whole-number division comes first: bay 5 stands at 2 * 12 = 24, on the north side.
    for (int bay = 0; bay < 2 * kBays; ++bay) Bay(model, bay / 2 * kBayWidth, z, bay % 2).build();
  }
  return model;
}

Model ground() {
  constexpr double kHalf = 20;
  return {{{{{{-kHalf, -kHalf, 0}, {kHalf, -kHalf, 0}, {kHalf, kHalf, 0}, {-kHalf, kHalf, 0}}}},
           0,
           {120, 140, 90}}};
}

Model crown() {
  constexpr int kLeaves = 60'000, kLeavesPerBranch = 100;
  constexpr double kHalfLeaf = 0.45 / 2;
  std::mt19937 random(7);
  const auto between = [&random](double low, double high) {
    // Scaled by hand, because the results of the standard distributions differ between libraries
    // while those of the generator do not. `high` itself is not reached.
    return low + (high - low) * (random() / 4294967296.0);
  };
  const auto unitVector = [&] {
    while (true) {
      const Host::XYZ v{between(-1, 1), between(-1, 1), between(-1, 1)};
      // Points outside the ball are drawn again, else the corners of the cube would get more
      // directions than their share. Those near the centre are too short to normalize well.
      if (v.Length() > 0.1 && v.Length() <= 1) return v.Normalized();
    }
  };
  Model model = ground();
  for (int leaf = 0; leaf < kLeaves; ++leaf) {
    // Starts a new branch before leaves 0, 100, 200 and so on, so that `back()` below is a branch
    // and not the ground.
    if (leaf % kLeavesPerBranch == 0) model.push_back({{}, 0, {60, 110, 40}});
    // Evenly within the ellipsoid of the crown.
    Host::XYZ place = unitVector() * std::cbrt(between(0, 1));
    // The cube root above makes up for volume growing with the cube of the radius. The crown then
    // reaches from 13 to 39 in height.
    place = {place.X * 31, place.Y * 31, 26 + place.Z * 13};
    const Host::XYZ normal = unitVector();
    const Host::XYZ across = normal.Cross(unitVector()).Normalized() * kHalfLeaf;
    // Needs no scaling: the normal has unit length and is square to `across`, so the product is as
    // long as `across`.
    const Host::XYZ along = normal.Cross(across);
    city::Loop loop;
    for (const Host::XYZ& corner : {place - across - along, place + across - along,
                                    place + across + along, place - across + along}) {
      loop.push_back({corner.X, corner.Y, corner.Z});
    }
    model.back().faces.push_back({loop});
  }
  return model;
}

Model pergola() {
  constexpr int kSlats = 200;
  constexpr double kPitch = 0.3, kWidth = 0.1, kHeight = 0.3, kLength = 60, kLow = 9;
  constexpr std::array kTimber{150, 110, 70};
  Model model = ground();
  for (int slat = 0; slat < kSlats; ++slat) {
    // From -30 to 29.7 in steps of 0.3. The second layer lies on the first, from 9.3 to 9.6.
    const double side = (slat - kSlats / 2) * kPitch;
    model
        .emplace_back(
            box({{-kLength / 2, side, kLow}, {kLength / 2, side + kWidth, kLow + kHeight}}))
        .color = kTimber;
    model
        .emplace_back(box({{side, -kLength / 2, kLow + kHeight},
                           {side + kWidth, kLength / 2, kLow + 2 * kHeight}}))
        .color = kTimber;
  }
  return model;
}

// Works on its own copy of the model, so the caller's stays as it was.
Model moved(Model model, const std::function<Host::XYZ(const Host::XYZ&)>& move) {
  for (Element& element : model) {
    for (Face& face : element.faces) {
      for (city::Loop& loop : face) {
        for (city::Point& point : loop) {
          const auto [x, y, z] = move({point[0], point[1], point[2]});
          point = {x, y, z};
        }
      }
    }
  }
  return model;
}

std::string documentText(const Model& model) {
  nlohmann::json document;
  for (int id = 1; const Element& element : model) {
    nlohmann::json faces;
    // Written before the ids move on, since each face names the material by its id. The first
    // element gets material 1 and id 2, the next one 3 and 4.
    for (const Face& face : element.faces) faces.push_back({{"material", id}, {"loops", face}});
    document["materials"].push_back(
        {{"id", id++}, {"color", element.color}, {"transparency", element.transparency}});
    document["elements"].push_back({{"id", id++}, {"solids", {{{"faces", faces}}}}});
  }
  return document.dump();
}

std::unique_ptr<SnapshotLib::Scene::Scene3D> sceneOf(const Host::Document& document) {
  auto scene = Vantel::Revit::Wendrel::makeSceneWithDefaults();
  for (const auto& element : Host::FilteredElementCollector(document).ToElements()) {
    Vantel::Revit::Wendrel::CreateObject(scene.get(), *element);
  }
  return scene;
}

}  // namespace models
