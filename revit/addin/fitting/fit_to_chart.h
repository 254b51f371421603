#pragma once

#include "model/shot/shot.h"
#include "revit/addin/sight/sight.h"

namespace Vantel::Revit::Wendrel {

// Makes the engine's shot true to the sun-path chart: it gets the triangles that show, with their
// true outlines and in their true order. `engineOrder` are the triangles that the engine kept. In a
// style whose fills hide nothing, those of them that are hidden stay too, underneath.
//
// The engine's own regions would not do. It merges points within 0.001, which near the rim is 3
// degrees of altitude; it cuts an edge into six straight pieces; and it drops what lies behind
// glass, or behind those pieces.
void fitToChart(SnapshotLib::Shot::Shot2d& shot, const std::vector<int>& engineOrder,
                const Sight& sight, const SnapshotLib::Scene::Scene3D& scene);

inline bool fillsHide(const SnapshotLib::Base::View& view) {
  return view.getDisplayStyle() == SnapshotLib::Base::ViewDisplayStyle::Default;
}

}  // namespace Vantel::Revit::Wendrel
