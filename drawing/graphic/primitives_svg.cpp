// The primitives as SVG shapes.

#include "drawing/graphic/base64.h"
#include "drawing/graphic/primitives.h"
#include "drawing/graphic/raster_image.h"
#include "drawing/svg/shapes.h"
#include "platform/pdf/picture.h"

namespace SnapshotLib::Drawing {
namespace {

svg::Point toSvgPoint(const GraphicPoint& point) { return {point.x(), point.y()}; }

// Alpha is dropped here. A fill passes it on separately as an opacity, while a stroke does without
// it, so a half-transparent pen gives the same stroke colour as an opaque one.
svg::Color toSvgColor(const GraphicColor& color) { return {color.r(), color.g(), color.b()}; }

svg::Stroke strokeOf(const GraphicPen& pen) {
  return svg::Stroke(pen.getWeight(), toSvgColor(pen.getColor()));
}

// An svg::Fill of opacity 0 would come out opaque, so such a brush counts as none.
svg::Fill fillOf(const std::optional<GraphicBrush>& brush) {
  if (!brush || brush->getColor().a() <= 0) return svg::Fill();
  // Scales alpha from 0..255 to 0..1, so 128 becomes about 0.502. Dividing by 255 as an integer
  // would give 0 for everything below 255.
  return svg::Fill(toSvgColor(brush->getColor()), brush->getColor().a() / 255.0);
}

}  // namespace

std::unique_ptr<svg::Shape> GraphicRectangle::toSvg() const {
  return std::make_unique<svg::Rectangle>(toSvgPoint(position_), width_, height_,
                                          fillOf(getBrush()), strokeOf(getPen()));
}

std::unique_ptr<svg::Shape> GraphicEllipse::toSvg() const {
  // The SVG ellipse takes radii, so the full width and height are halved.
  return std::make_unique<svg::Elipse>(toSvgPoint(position_), width_ / 2, height_ / 2,
                                       fillOf(getBrush()), strokeOf(getPen()));
}

// The coordinates lie flat as x, y, x, y, so point i is found at 2i and 2i + 1: the numbers 1, 2,
// 3, 4 become (1, 2) and (3, 4).
std::vector<svg::Point> PointListPrimitive::svgPoints() const {
  std::vector<svg::Point> points(coordinates_.size() / 2);
  for (size_t i = 0; i < points.size(); ++i) {
    points[i] = {coordinates_[2 * i], coordinates_[2 * i + 1]};
  }
  return points;
}

std::unique_ptr<svg::Shape> GraphicCurve::toSvg() const {
  // Null stands for nothing to draw, so callers must expect it.
  if (pointCount() < 2) return nullptr;
  return std::make_unique<svg::Polyline>(svgPoints(), svg::Fill(), strokeOf(getPen()));
}

std::unique_ptr<svg::Shape> GraphicPolygon::toSvg() const {
  if (pointCount() < 3) return nullptr;
  return std::make_unique<svg::Polygon>(svgPoints(), fillOf(getBrush()), strokeOf(getPen()));
}

std::unique_ptr<svg::Shape> GraphicText::toSvg() const {
  const svg::Font font(font_.getSize(), font_.isBold(), font_.isItalic(), font_.getFontFamily());
  // Text without a brush comes out black, as on the PDF page.
  const svg::Fill fill(getBrush() ? toSvgColor(getBrush()->getColor()) : svg::Color::Black);
  // The casts go by number, so the anchor and baseline enums must keep the same numbering as their
  // SVG counterparts.
  return std::make_unique<svg::Text>(
      toSvgPoint(position_), text_, font, static_cast<svg::TextAnchor>(anchor_),
      static_cast<svg::DominantBaseline>(baseline_), fill, strokeOf(getPen()));
}

std::unique_ptr<svg::Shape> GraphicRasterImage::toSvg() const {
  // Written as a negated test so that a width or height that is not a number is refused as well.
  if (data_.empty() || !(width_ > 0 && height_ > 0)) return nullptr;
  // Viewers may turn a picture by its EXIF orientation. The data are stripped of it on a copy, and
  // the stored picture keeps its bytes.
  const std::string unturned = base64Encode(platform::withoutExif(base64Decode(data_)));
  return std::make_unique<svg::Image>(toSvgPoint(position_), unturned, width_, height_);
}

}  // namespace SnapshotLib::Drawing
