#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tests/city.h"
#include "model/scene/scene.h"
#include "platform/host/document/document.h"

// Models for tests and benchmarks, as plain numbers.
namespace models {

using Face = std::vector<city::Loop>;

struct Element {
  std::vector<Face> faces;
  int transparency = 0;
  std::array<int, 3> color = {170, 90, 70};
};

using Model = std::vector<Element>;

Element box(const city::Box& box, int transparency = 0);
Model cityOf(int faceCount);

// Ten storeys of slabs, walls, framed windows and railed balconies: about 80,000 faces.
Model building();
// In a room on the fifth storey, with the railing in view through the window.
inline constexpr city::Point kInRoom = {88.3, 7.1, 40 + city::kEye[2]};

// Around a spot on the ground at the origin, where `city::kEye` stands. Each holds the sheet of
// ground, 40 ft wide, on which the spot lies: alone, it is the empty scene.
Model ground();
// 60,000 leaves, squares 0.45 ft wide turned every way, in branches of 100 within a crown 62 ft
// wide and 26 ft high, 13 ft above the ground. From the spot, three leaves in four show.
Model crown();
// Two crossing layers of 200 slats each, 0.1 ft wide, 0.3 ft apart and 60 ft long, 9 ft up.
Model pergola();

Model moved(Model model, const std::function<Host::XYZ(const Host::XYZ&)>& move);

// Each element has a material of its own.
std::string documentText(const Model& model);
std::unique_ptr<SnapshotLib::Scene::Scene3D> sceneOf(const Host::Document& document);

}  // namespace models
