/*
 * Grows boxes from the empty default, one include at a time, so an empty polygon or list gives the
 * empty box.
 */
#include "engine/depth_sort/bounds2d.h"

#include <algorithm>

namespace SnapshotLib::Algorithm {

Bounds2D::Bounds2D(const std::vector<Bounds2D>& boxes) {
  for (const Bounds2D& box : boxes) include(box);
}

Bounds2D* Bounds2D::getBounds(const std::vector<Coordinates>& polygon) {
  Bounds2D box;
  for (const Coordinates& point : polygon) box.include(toVec2(point));
  return new Bounds2D(box);
}

void Bounds2D::include(const Bounds2D& box) {
  // The member comes first because std::min and std::max return their first argument when a
  // comparison with NaN fails.
  xMin_ = std::min(xMin_, box.xMin_);
  xMax_ = std::max(xMax_, box.xMax_);
  yMin_ = std::min(yMin_, box.yMin_);
  yMax_ = std::max(yMax_, box.yMax_);
}

}  // namespace SnapshotLib::Algorithm
