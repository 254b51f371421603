#pragma once

#include <optional>
#include <string>

#include "drawing/graphic/graphic.h"
#include "revit/addin/shot/shot_creator.h"

// What the add-in puts on a page beside the shot. `size` is the side of the shot's square.
namespace Vantel::Revit::Wendrel {

struct ContextGraphic {
  SnapshotLib::Drawing::Graphic graphic;
  std::optional<std::string> omission;  // Why it is empty although a picture was named.
};

ContextGraphic makeContextGraphic(const std::string& path, double size);
SnapshotLib::Drawing::Graphic makeChartGraphic(const ShotCreator::SunMapSettings& sunMap,
                                               double size);
SnapshotLib::Drawing::Graphic makeTitleGraphic(const ShotCreator& settings);
SnapshotLib::Drawing::Graphic makeThumbnailBorder(double size);

}  // namespace Vantel::Revit::Wendrel
