#include "drawing/output/canvas_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "drawing/graphic/base64.h"
#include "drawing/svg/document.h"
#include "platform/pdf/picture.h"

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

// Beyond this, a side plus the reach of the renderer's filter may leave the range in which it
// scales pictures: it then leaves them out without a word.
constexpr int kLongestPictureSide = 1 << 14;
// Base64 text for the start of a picture, in which its size mostly stands.
constexpr size_t kHeaderText = 4 << 16;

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

int longerSide(cairo_surface_t* picture) {
  return std::max(cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
}

// Each pixel the mean of a square of two by two, or of what the picture has of it at its edges.
// Done by hand, since cairo's own scaling is what fails on the picture.
platform::CairoSurface halved(cairo_surface_t* picture) {
  cairo_surface_flush(picture);
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  const bool opaque = cairo_image_surface_get_format(picture) == CAIRO_FORMAT_RGB24;
  const unsigned char* from = cairo_image_surface_get_data(picture);
  const size_t fromStride = cairo_image_surface_get_stride(picture);
  platform::CairoSurface half(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (width + 1) / 2, (height + 1) / 2));
  platform::checkCairo(cairo_surface_status(half.get()));
  unsigned char* to = cairo_image_surface_get_data(half.get());
  const size_t toStride = cairo_image_surface_get_stride(half.get());
  for (int y = 0; y < height; y += 2) {
    for (int x = 0; x < width; x += 2) {
      std::array<unsigned, 4> sums{};
      unsigned count = 0;
      for (int row = y; row < std::min(y + 2, height); ++row) {
        for (int column = x; column < std::min(x + 2, width); ++column, ++count) {
          uint32_t sample = 0;
          std::memcpy(&sample, from + row * fromStride + column * sizeof sample, sizeof sample);
          if (opaque) sample |= 0xFF000000;
          for (int channel = 0; channel < 4; ++channel)
            sums[channel] += sample >> (8 * channel) & 0xFF;
        }
      }
      uint32_t mean = 0;
      for (int channel = 0; channel < 4; ++channel) {
        mean |= (sums[channel] + count / 2) / count << (8 * channel);
      }
      std::memcpy(to + y / 2 * toStride + x / 2 * sizeof mean, &mean, sizeof mean);
    }
  }
  cairo_surface_mark_dirty(half.get());
  return half;
}

std::string pngOf(cairo_surface_t* picture) {
  std::string png;
  const auto collect = [](void* png, const unsigned char* bytes, unsigned count) {
    static_cast<std::string*>(png)->append(reinterpret_cast<const char*>(bytes), count);
    return CAIRO_STATUS_SUCCESS;
  };
  platform::checkCairo(cairo_surface_write_to_png_stream(picture, collect, &png));
  return png;
}

// gdk-pixbuf's bytes for a pixel: RGB, and alpha for a CMYK JPEG and where a PNG file has any. A
// chunk's type is looked for as text up to the first pixel data, so that one found in other data
// counts too.
size_t pixbufBytesPerPixel(std::string_view start, const platform::StatedFrame& frame) {
  constexpr size_t kColourTypeAt = 25;
  constexpr unsigned kAlphaBit = 4, kCmyk = 4;
  if (!start.starts_with(platform::kPngSignature)) return frame.components == kCmyk ? 4 : 3;
  if (start.size() <= kColourTypeAt) return 3;
  const bool hasAlpha = static_cast<unsigned char>(start[kColourTypeAt]) & kAlphaBit;
  return hasAlpha || start.substr(0, start.find("IDAT")).find("tRNS") != std::string::npos ? 4 : 3;
}

// The renderer holds a picture's file, gdk-pixbuf's pixels and cairo's copy of them at once, and
// leaves out without a word a picture for which it finds no room. That room is asked for, and
// given back, before it would be.
void checkRoomToDraw(std::string_view start, const platform::StatedFrame& frame,
                     size_t base64Length) {
  constexpr size_t kCairoBytesPerPixel = 4;
  const size_t width = frame.width, height = frame.height;
  const size_t rowBytes = (width * pixbufBytesPerPixel(start, frame) + 3) / 4 * 4;
  const size_t need =
      height * rowBytes + width * height * kCairoBytesPerPixel + base64Length / 4 * 3;
  void* room = std::malloc(need);
  if (!room) throw std::bad_alloc();
  std::free(room);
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

// The document is built where the shapes are gathered, since a picture's text can be large.
void CanvasPainter::markup(std::string group) {
  if (markupShapes_ == kShapesPerDocument) paintMarkup();
  if (markup_.empty()) markup_ = svg::Document("", layout_).head();
  markup_ += group;
  ++markupShapes_;
}

std::optional<std::string> CanvasPainter::smallerPicture(const std::string& data) {
  std::string start = Drawing::base64Decode(std::string_view(data).substr(0, kHeaderText));
  bool isWhole = data.size() <= kHeaderText;
  if (!isWhole &&
      (platform::statedLongerSide(start) == 0 ||
       (start.starts_with(platform::kPngSignature) && start.find("IDAT") == std::string::npos))) {
    start = Drawing::base64Decode(data);
    isWhole = true;
  }
  const platform::StatedFrame frame = platform::statedFrame(start);
  if (std::max(frame.width, frame.height) <= kLongestPictureSide) {
    checkRoomToDraw(start, frame, data.size());
    return std::nullopt;
  }
  platform::CairoSurface picture;
  try {
    picture = platform::decodePicture(isWhole ? start : Drawing::base64Decode(data));
  } catch (const platform::PictureBeyondMemory&) {
    throw std::bad_alloc();  // The renderer would leave it out without a word.
  } catch (const platform::UnreadablePicture&) {
    return std::nullopt;  // The renderer makes of it what it can, as of any damaged picture.
  }
  while (longerSide(picture.get()) > kLongestPictureSide) picture = halved(picture.get());
  return Drawing::base64Encode(pngOf(picture.get()));
}

void CanvasPainter::paintMarkup() {
  if (markup_.empty()) return;
  std::string document = std::exchange(markup_, {});
  document += svg::Document::kTail;
  markupShapes_ = 0;
  if (const auto error = canvas_.paint(document, SvgSource::Own)) {
    throw std::runtime_error(*error);
  }
}

void CanvasPainter::finish() {
  paintMarkup();
  platform::checkCairo(cairo_status(context_.get()));
}

}  // namespace SnapshotLib::Utils
