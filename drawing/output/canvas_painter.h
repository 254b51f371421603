#pragma once

#include <string>

#include "drawing/output/canvas.h"
#include "drawing/svg/shapes.h"

namespace SnapshotLib::Utils {

// Paints shapes on a canvas with the cairo calls that the SVG renderer makes for their text, so
// that the samples come out the same without the text being written and read. What only the
// renderer can draw, such as text, it is given as a document of its own, in the order of the rest.
class CanvasPainter final : public svg::Painter {
 public:
  // `layout` is that of the document whose shapes are painted.
  CanvasPainter(Canvas& canvas, const svg::Layout& layout);

  void polygon(std::span<const svg::Point> points, bool closed, const svg::Fill& fill,
               const svg::Stroke& stroke) override;
  void rectangle(const svg::Point& topLeft, const svg::Dimensions& size, const svg::Fill& fill,
                 const svg::Stroke& stroke) override;
  void ellipse(const svg::Point& centre, const svg::Dimensions& radii, const svg::Fill& fill,
               const svg::Stroke& stroke) override;
  void markup(std::string group) override;
  // Halves a picture that has a side longer than the renderer can scale.
  std::optional<std::string> smallerPicture(const std::string& data) override;

  // Paints what markup is still held. Throws std::runtime_error when something could not be
  // painted.
  void finish();

 private:
  void paintMarkup();
  // Fills and strokes the current path as the renderer does a shape's.
  void fillAndStroke(const svg::Fill& fill, const svg::Stroke& stroke, bool crisp);

  Canvas& canvas_;
  const svg::Layout layout_;
  platform::CairoContext context_;
  std::string markup_;
  size_t markupShapes_ = 0;
};

}  // namespace SnapshotLib::Utils
