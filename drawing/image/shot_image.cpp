/*
 * Lays out a page around the square drawing of a shot, with optional title, legend, side shots and
 * colour scale. The constructor fixes the page size from the options and draws the main shot; the
 * create methods then make the other regions, and `build` places those that exist, so it comes
 * last. This class owns the regions while the base image keeps bare pointers to them, so a region
 * must not be created anew once it is placed. Placing moves the primitives, so `build` is meant to
 * run once.
 */
#include "drawing/image/shot_image.h"

#include "drawing/graphic/make.h"
#include "model/shot/shot.h"
#include "platform/base/number_text.h"

namespace SnapshotLib::Images {
namespace {

using namespace Drawing;
using Overlay = ShotRegionPredefinedGraphic;

const GraphicPen kFramePen(1.0, kBlack);
const GraphicPen kGuidePen(0.5, kHalfBlack);
const GraphicPen kGridPen(0.1, kHalfBlack);
const GraphicPen kRingPen(0.001, kHalfBlack);
constexpr int kGridCells = 10;

// Fractions of the scale region's height.
constexpr double kScaleFontSize = 0.025;
constexpr double kSwatchesHeight = 0.8;
// In drawing units.
constexpr double kSwatchLabelGap = 0.025;

// Each side column that is present brings one more margin. A shot of 100, a left shot of 30, a
// scale of 20 and margins of 10 give 150 + 20 + 10 + 10 = 190.
double pageWidth(const ShotImageOptions& options) {
  double width = options.shotSize + options.leftShotSize + options.scaleWidth + 2 * options.margin;
  if (options.leftShotSize > 0) width += options.margin;
  if (options.scaleWidth > 0 || options.rightShotSize > 0) width += options.margin;
  return width;
}

double pageHeight(const ShotImageOptions& options) {
  const double rightColumn = options.scaleHeight + options.rightShotSize;
  // The right column counts three margins: above, below and between the right shot and the scale.
  // With a shot of 100, a scale of 80, a right shot of 40 and margins of 10, the body is 120 + 30
  // = 150.
  const double body = options.shotSize > rightColumn ? options.shotSize + 2 * options.margin
                                                     : rightColumn + 3 * options.margin;
  return options.titleHeight + body + options.legendHeight;
}

bool isOneOf(Overlay overlay, auto... candidates) { return ((overlay == candidates) || ...); }

bool isCircular(const Shot::Shot2d& shot) {
  const Base::ViewCamera* camera = shot.getView()->getCamera();
  // A shot without a camera counts as square.
  return camera && camera->getKind() == Base::ViewCameraKind::Spherical;
}

void addOutline(Graphic& graphic, double side, bool circular) {
  if (circular) {
    graphic.addElipse(makeCircle({side / 2, side / 2}, side, kRingPen));
  } else {
    graphic.addRect(makeSquare({0, 0}, side, kGuidePen));
  }
}

void addRings(Graphic& graphic, double side) {
  // Sized like the circular outline, around the same centre: a side of 100 gives rings of 25, 50
  // and 75 inside the outline of 100.
  for (const double fraction : {0.25, 0.5, 0.75}) {
    graphic.addElipse(makeCircle({side / 2, side / 2}, fraction * side, kRingPen));
  }
}

void addGrid(Graphic& graphic, double side) {
  // A side of 100 gives a hundred squares of 10. Neighbours share their edges, so each inner line
  // is drawn by two squares.
  const double cell = side * (1.0 / kGridCells);
  for (int column = 0; column < kGridCells; ++column) {
    for (int row = 0; row < kGridCells; ++row) {
      graphic.addRect(makeSquare({column * cell, row * cell}, cell, kGridPen));
    }
  }
}

// Builds the overlay from up to three layers in drawing order: cross, outline, guides. Guides
// always come with an outline. An overlay that matches none of the tests gives an empty graphic.
Graphic drawOverlay(Overlay overlay, double side, bool circular) {
  using enum ShotRegionPredefinedGraphic;
  const bool hasGuides = isOneOf(overlay, OutlineGuides, CrossOutlineGuides);
  Graphic graphic;
  if (isOneOf(overlay, Cross, CrossOutlineGuides, CrossOutline)) addCross(graphic, side, kGuidePen);
  if (hasGuides || isOneOf(overlay, Outline, CrossOutline)) addOutline(graphic, side, circular);
  // Picks the function first and then calls it, so both must keep the same parameters.
  if (hasGuides) (circular ? addRings : addGrid)(graphic, side);
  return graphic;
}

Graphic drawScale(const Base::Scale& scale, const Base::Property& property, double height) {
  const GraphicFont font = makeFont(height * kScaleFontSize);
  Graphic graphic;
  graphic.addText(makeText(scale.getName() + " - " + property.getName(), {0, 0}, font,
                           TextAnchor::Start, DominantBaseline::Hanging));
  double y = 0;
  for (const auto& [value, color] : *scale.getItems()) {
    // Shares four fifths of the height among the items. No items means no pass through the loop,
    // and so no division by zero.
    const double step = height * kSwatchesHeight / static_cast<double>(scale.getItems()->size());
    // Raised before drawing, which leaves one step free at the top for the heading. With a height
    // of 100 and eight items the step is 10, so the swatches run from y = 10 to y = 90 and their
    // labels start at x = 20.025.
    y += step;
    graphic.addRect(std::make_shared<GraphicRectangle>(GraphicPoint(step, y), step, step,
                                                       makeBrush(toGraphicColor(color))));
    graphic.addText(std::make_shared<GraphicText>(
        platform::formatFixed(value, 6), GraphicPoint(2 * step + kSwatchLabelGap, y + step / 2),
        font));
  }
  return graphic;
}

// Null when the size is not positive.
std::unique_ptr<ImageRegion> optionalRegion(double width, double height) {
  return width > 0 && height > 0 ? std::make_unique<ImageRegion>(width, height) : nullptr;
}

}  // namespace

ShotImage::ShotImage(const ShotImageOptions& options, void* shot, Overlay overlay)
    : Image(pageWidth(options), pageHeight(options)),
      shotRegion_(std::make_unique<ImageRegion>(options.shotSize, options.shotSize)),
      options_(options) {
  setupShotRegion(shotRegion_.get(), shot, overlay);
}

void ShotImage::createTitleRegion() {
  titleRegion_ = optionalRegion(getWidth(), options_.titleHeight);
}

void ShotImage::createLegendRegion() {
  legendRegion_ = optionalRegion(getWidth(), options_.legendHeight);
}

void ShotImage::createLeftBasicShotRegion(void* shot, Overlay overlay) {
  leftShotRegion_ = optionalRegion(options_.leftShotSize, options_.leftShotSize);
  // Called even when the size gave no region; the setup then returns at once, and a null shot does
  // no harm.
  setupShotRegion(leftShotRegion_.get(), shot, overlay);
}

void ShotImage::createRightBasicShotRegion(void* shot, Overlay overlay) {
  rightShotRegion_ = optionalRegion(options_.rightShotSize, options_.rightShotSize);
  setupShotRegion(rightShotRegion_.get(), shot, overlay);
}

void ShotImage::createScaleRegion(void* shot) {
  scaleRegion_ = optionalRegion(options_.scaleWidth, options_.scaleHeight);
  setupScaleRegion(shot);
}

void ShotImage::build(bool withFrame) {
  const auto place = [this](const std::unique_ptr<ImageRegion>& region, double x, double y) {
    // Regions that were never created, or whose size was not positive, are passed over.
    if (region) insertRegion({x, y}, region.get());
  };
  const double margin = options_.margin;
  // Positions go by the regions that exist, while the page size went by the options: without a
  // left region the shot moves to the margin, but the page stays as wide.
  const double top = margin + (titleRegion_ ? titleRegion_->getHeight() : 0);
  const double shotLeft = margin + (leftShotRegion_ ? leftShotRegion_->getWidth() + margin : 0);
  // With margins of 10, a title of 20, a left shot of 30 and a main shot of 100, the top is 30,
  // the shot starts at x = 10 + 30 + 10 = 50 and the right column at 50 + 10 + 100 = 160.
  const double columnLeft = shotLeft + margin + shotRegion_->getWidth();
  // The scale sits below the right shot, or takes its place at the top when there is none.
  const double scaleTop = top + (rightShotRegion_ ? rightShotRegion_->getHeight() + margin : 0);

  // Comes first because regions are drawn in the order of insertion, so the frame lies beneath the
  // others.
  if (withFrame) buildFrame();
  place(shotRegion_, shotLeft, top);
  place(titleRegion_, 0, 0);
  place(leftShotRegion_, margin, top);
  place(rightShotRegion_, columnLeft, top);
  place(scaleRegion_, columnLeft, scaleTop);
  // Measured from the bottom edge of the page. The height is read before `place` can test for
  // null, hence the test here.
  if (legendRegion_) place(legendRegion_, 0, getHeight() - legendRegion_->getHeight());
}

void ShotImage::buildFrame() {
  const double width = getWidth();
  const double height = getHeight();
  Graphic frame;
  // A curve does not close itself, so the first corner is repeated at the end.
  frame.addCurve(makeCurve({{0, 0}, {0, height}, {width, height}, {width, 0}, {0, 0}}, kFramePen));
  // Held as a member because the base image does not own what is inserted.
  imageRegion_ = std::make_unique<ImageRegion>(width, height);
  imageRegion_->insertBackgroundGraphic(frame);
  insertRegion({0, 0}, imageRegion_.get());
}

void ShotImage::setupShotRegion(ImageRegion* region, void* shot, Overlay overlay) {
  if (!region) return;
  const double side = region->getWidth();
  // Accepts a null shot and then draws nothing. Any overlay but None reads the shot's camera
  // below, so it requires a real shot.
  region->insertForegroundGraphic(Graphic(shot, side));
  if (overlay == Overlay::None) return;
  const bool circular = isCircular(*static_cast<const Shot::Shot2d*>(shot));
  // Added after the shot, so that it is drawn on top.
  region->insertForegroundGraphic(drawOverlay(overlay, side, circular));
}

void ShotImage::setupScaleRegion(void* shot) {
  if (!shot || !scaleRegion_) return;
  const Base::Scale* scale = static_cast<const Shot::Shot2d*>(shot)->getScale();
  const Base::Property* property = static_cast<const Shot::Shot2d*>(shot)->getProperty();
  // Without a scale or a property the region stays empty, but it still keeps its place on the
  // page.
  if (!scale || !property) return;
  scaleRegion_->insertBackgroundGraphic(drawScale(*scale, *property, scaleRegion_->getHeight()));
}

}  // namespace SnapshotLib::Images
