/*
 * Scales and moves regions by passing the change on to their graphics, whose primitives may be
 * shared with the caller's own copies.
 */
#include "drawing/image/image.h"

namespace SnapshotLib::Images {

void ImageRegion::scale(double factor) {
  width_ *= factor;
  height_ *= factor;
  forEachGraphic([factor](const Drawing::Graphic& graphic) { graphic.scale(factor); });
}

void ImageRegion::translate(const Drawing::GraphicPoint& offset) {
  forEachGraphic([&offset](const Drawing::Graphic& graphic) { graphic.translate(offset); });
}

void Image::insertRegion(Drawing::GraphicPoint topLeft, ImageRegion* region) {
  // Moves the primitives themselves, so inserting the same region twice would add the second
  // offset to the first.
  region->translate(topLeft);
  // Only the pointer is kept, so the region must outlive its use by the image.
  regions_.push_back(region);
}

}  // namespace SnapshotLib::Images
