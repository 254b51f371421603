#pragma once

#include <optional>
#include <string>

#include "drawing/graphic/graphic.h"
#include "revit/addin/shot/shot_creator.h"
#include "revit/addin/support/pictures.h"

// What the add-in puts on a page beside the shot. `size` is the side of the shot's square.
namespace Vantel::Revit::Wendrel {

struct ContextGraphic {
  SnapshotLib::Drawing::Graphic graphic;
  // Why it is empty although a picture was named, or what the picture lacks.
  std::optional<std::string> omission;
};

// A picture in `refused` is refused again at once, and one that is refused now is added.
ContextGraphic makeContextGraphic(const std::string& path, double size,
                                  Lumivar::RefusedPictures& refused);
SnapshotLib::Drawing::Graphic makeChartGraphic(const ShotCreator::SunMapSettings& sunMap,
                                               double size);
SnapshotLib::Drawing::Graphic makeTitleGraphic(const ShotCreator& settings);
SnapshotLib::Drawing::Graphic makeThumbnailBorder(double size);

}  // namespace Vantel::Revit::Wendrel
