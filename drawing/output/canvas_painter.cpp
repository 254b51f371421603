#include "drawing/output/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "drawing/svg/document.h"

namespace SnapshotLib::Utils {
namespace {

// librsvg refuses a document of a million elements and holds kilobytes for each.
constexpr size_t kShapesPerDocument = 1000;
constexpr double kMiterLimit = 4;
// The control points of a quarter of an ellipse, as a fraction of its radius.
constexpr double kArcMagic = 0.5522847498;
// The shot's fills, known by their invisible pen, cover whole samples and are not outlined: two
// smoothed edges that meet would let the ground shine through.
constexpr double kSeamlessFillPen = 0.001;

// The renderer reads every number of a shape in single precision.
double asRead(double written) { return static_cast<float>(written); }

bool allFinite(std::initializer_list<double> numbers) {
  return std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); });
}

void setColor(cairo_t* context, const svg::Color& color, double opacity) {
  // Colour and opacity become bytes first, as in the renderer.
  const auto channel = [](int value) {
    return static_cast<double>(static_cast<float>(value) / 255.0f);
  };
  const int alpha = static_cast<int>(std::round(255 * std::clamp(asRead(opacity), 0.0, 1.0)));
  cairo_set_source_rgba(context, channel(color.red()), channel(color.green()),
                        channel(color.blue()), channel(alpha));
}

}  // namespace

CanvasPainter::CanvasPainter(Canvas& canvas, const svg::Layout& layout)
    : canvas_(canvas), layout_(layout), context_(canvas.drawingContext()) {}

void CanvasPainter::polygon(std::span<const svg::Point> points, bool closed, const svg::Fill& fill,
                            const svg::Stroke& stroke) {
  paintMarkup();
  if (points.empty()) return;
  cairo_t* context = context_.get();
  cairo_new_path(context);
  for (const svg::Point& point : points) {
    const double x = asRead(point.x), y = asRead(point.y);
    if (!allFinite({x, y})) return;
    cairo_line_to(context, x, y);
  }
  if (closed) cairo_close_path(context);
  const bool crisp =
      closed && stroke.isWritten() && stroke.writtenWidth(layout_) == kSeamlessFillPen;
  fillAndStroke(fill, stroke, crisp);
}

void CanvasPainter::rectangle(const svg::Point& topLeft, const svg::Dimensions& size,
                              const svg::Fill& fill, const svg::Stroke& stroke) {
  paintMarkup();
  const double x = asRead(topLeft.x), y = asRead(topLeft.y);
  const double width = asRead(size.width), height = asRead(size.height);
  if (!allFinite({x, y, width, height}) || !(width > 0 && height > 0)) return;
  cairo_t* context = context_.get();
  cairo_new_path(context);
  cairo_move_to(context, x, y);
  cairo_line_to(context, x + width, y);
  cairo_line_to(context, x + width, y + height);
  cairo_line_to(context, x, y + height);
  cairo_line_to(context, x, y);
  cairo_close_path(context);
  fillAndStroke(fill, stroke, /*crisp=*/false);
}

void CanvasPainter::ellipse(const svg::Point& centre, const svg::Dimensions& radii,
                            const svg::Fill& fill, const svg::Stroke& stroke) {
  paintMarkup();
  const double x = asRead(centre.x), y = asRead(centre.y);
  const double rx = asRead(radii.width), ry = asRead(radii.height);
  if (!allFinite({x, y, rx, ry}) || !(rx > 0 && ry > 0)) return;
  const double mx = kArcMagic * rx, my = kArcMagic * ry;
  cairo_t* context = context_.get();
  cairo_new_path(context);
  cairo_move_to(context, x + rx, y);
  cairo_curve_to(context, x + rx, y + my, x + mx, y + ry, x, y + ry);
  cairo_curve_to(context, x - mx, y + ry, x - rx, y + my, x - rx, y);
  cairo_curve_to(context, x - rx, y - my, x - mx, y - ry, x, y - ry);
  cairo_curve_to(context, x + mx, y - ry, x + rx, y - my, x + rx, y);
  cairo_close_path(context);
  fillAndStroke(fill, stroke, /*crisp=*/false);
}

void CanvasPainter::fillAndStroke(const svg::Fill& fill, const svg::Stroke& stroke, bool crisp) {
  cairo_t* context = context_.get();
  cairo_set_antialias(context, crisp ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  if (!fill.color().isNone()) {
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    setColor(context, fill.color(), fill.writtenOpacity());
    cairo_fill_preserve(context);
  }
  const double width = asRead(stroke.writtenWidth(layout_));
  if (!crisp && stroke.isWritten() && !stroke.color().isNone() && width > 0 &&
      std::isfinite(width)) {
    cairo_set_line_width(context, width);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(context, kMiterLimit);
    setColor(context, stroke.color(), 1);
    cairo_stroke_preserve(context);
  }
  cairo_new_path(context);
}

void CanvasPainter::markup(std::string group) {
  if (markupShapes_ == kShapesPerDocument) paintMarkup();
  markup_ += group;
  ++markupShapes_;
}

void CanvasPainter::paintMarkup() {
  if (markup_.empty()) return;
  svg::Document document("", layout_);
  document.body.push_back(std::exchange(markup_, {}));
  markupShapes_ = 0;
  std::ostringstream text;
  document.writeTo(text);
  if (const auto error = canvas_.paint(text.view(), SvgSource::Own)) {
    throw std::runtime_error(*error);
  }
}

void CanvasPainter::finish() {
  paintMarkup();
  if (const cairo_status_t status = cairo_status(context_.get())) {
    throw std::runtime_error(cairo_status_to_string(status));
  }
}

}  // namespace SnapshotLib::Utils
