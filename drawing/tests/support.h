#pragma once

#include <string>
#include <vector>

#include "drawing/graphic/graphic.h"
#include "platform/base/number_text.h"

namespace SnapshotLib::test {

// Points as "x,y x,y", to six digits.
inline std::string describe(const std::vector<Drawing::GraphicPoint>& points) {
  std::string text;
  for (const Drawing::GraphicPoint& point : points) {
    if (!text.empty()) text += ' ';
    text += platform::formatGeneral(point.x()) + ',' + platform::formatGeneral(point.y());
  }
  return text;
}

inline std::string placeOf(const auto* primitive) { return describe({primitive->getPosition()}); }

}  // namespace SnapshotLib::test
