#pragma once

#include <vector>

#include "drawing/graphic/graphic.h"

namespace SnapshotLib::Images {

// A rectangle of an image with its own drawing, whose coordinates count from its top-left corner
// until it is placed. The background is drawn first.
class ImageRegion {
 public:
  ImageRegion() = default;
  ImageRegion(double width, double height) : width_(width), height_(height) {}

  double getWidth() const { return width_; }
  double getHeight() const { return height_; }

  const std::vector<Drawing::Graphic>& getBackgroundGraphic() const { return background_; }
  const std::vector<Drawing::Graphic>& getForegroundGraphic() const { return foreground_; }
  // The region keeps a copy, which shares the primitives with the caller's graphic.
  void insertBackgroundGraphic(const Drawing::Graphic& graphic) { background_.push_back(graphic); }
  void insertForegroundGraphic(const Drawing::Graphic& graphic) { foreground_.push_back(graphic); }

  // Visits the graphics in drawing order.
  void forEachGraphic(auto visit) const {
    for (const Drawing::Graphic& graphic : background_) visit(graphic);
    for (const Drawing::Graphic& graphic : foreground_) visit(graphic);
  }

  void scale(double factor);
  void translate(const Drawing::GraphicPoint& offset);

 private:
  double width_ = 100;
  double height_ = 100;
  std::vector<Drawing::Graphic> background_;
  std::vector<Drawing::Graphic> foreground_;
};

// A picture made of regions in drawing order. It does not own them.
class Image {
 public:
  Image() = default;
  Image(double width, double height) : width_(width), height_(height) {}

  double getWidth() const { return width_; }
  double getHeight() const { return height_; }
  const std::vector<ImageRegion*>& getRegions() const { return regions_; }

  // Moves the region's primitives to their place in the image.
  void insertRegion(Drawing::GraphicPoint topLeft, ImageRegion* region);

 private:
  double width_ = 100;
  double height_ = 100;
  std::vector<ImageRegion*> regions_;
};

}  // namespace SnapshotLib::Images
