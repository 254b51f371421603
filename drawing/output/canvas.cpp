#include "drawing/output/canvas.h"

#include <librsvg/rsvg.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/base/number_text.h"

namespace SnapshotLib::Utils {
namespace {

using platform::GObjectHandle;

constexpr int kChannels = 4;
// cairo's longest side, and an area whose bytes the PNG encoder can still count in an int.
constexpr double kMaxSide = 32767;
constexpr double kMaxPixels = 1 << 28;

// librsvg ignores dominant-baseline. These shifts are half the height of an "x" and the height of
// a capital in common sans-serif faces.
constexpr std::string_view kBaselineStyles =
    R"(text[dominant-baseline="middle"] { baseline-shift: -27%; }
       text[dominant-baseline="central"] { baseline-shift: -35%; }
       text[dominant-baseline="hanging"] { baseline-shift: -74%; })";

platform::CairoSurface createBitmap(double width, double height) {
  if (width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
      width * height <= kMaxPixels) {
    platform::CairoSurface surface(cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height)));
    if (cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS) return surface;
  }
  throw std::runtime_error("Cannot make a picture of " + platform::formatGeneral(width) + " x " +
                           platform::formatGeneral(height) + " pixels");
}

// Without a base address librsvg resolves no reference but "data:".
GObjectHandle<RsvgHandle> load(std::string_view svg, SvgSource source, GError** error) {
  const GObjectHandle<GInputStream> stream(
      g_memory_input_stream_new_from_data(svg.data(), std::ssize(svg), nullptr));
  const auto flags = source == SvgSource::Own ? RSVG_HANDLE_FLAG_UNLIMITED : RSVG_HANDLE_FLAGS_NONE;
  return GObjectHandle<RsvgHandle>(
      rsvg_handle_new_from_stream_sync(stream.get(), nullptr, flags, nullptr, error));
}

bool alignBaselines(RsvgHandle* document, GError** error) {
  return rsvg_handle_set_stylesheet(document,
                                    reinterpret_cast<const guint8*>(kBaselineStyles.data()),
                                    kBaselineStyles.size(), error);
}

bool render(RsvgHandle* document, double dpi, cairo_surface_t* bitmap, GError** error) {
  if (dpi > 0) rsvg_handle_set_dpi(document, dpi);
  const platform::CairoContext context(cairo_create(bitmap));
  const RsvgRectangle viewport{0, 0, static_cast<double>(cairo_image_surface_get_width(bitmap)),
                               static_cast<double>(cairo_image_surface_get_height(bitmap))};
  return rsvg_handle_render_document(document, context.get(), &viewport, error);
}

// cairo keeps a pixel as one premultiplied ARGB word; PNG wants straight RGBA bytes. Rows of such
// words have no padding.
std::vector<unsigned char> straightRgba(const unsigned char* pixels, size_t count) {
  std::vector<unsigned char> rgba(count * kChannels);
  for (size_t at = 0; at < rgba.size(); at += kChannels) {
    uint32_t argb = 0;
    std::memcpy(&argb, pixels + at, sizeof argb);
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) continue;
    for (size_t channel = 0; channel < 3; ++channel) {
      const uint32_t premultiplied = (argb >> (16 - 8 * channel)) & 0xFF;
      rgba[at + channel] = static_cast<unsigned char>((premultiplied * 255 + alpha / 2) / alpha);
    }
    rgba[at + 3] = static_cast<unsigned char>(alpha);
  }
  return rgba;
}

}  // namespace

Canvas::Canvas(double width, double height, double dpi, const std::filesystem::path& fontPath)
    : surface_(createBitmap(width, height)), dpi_(dpi), font_(fontPath) {}

std::optional<std::string> Canvas::paint(std::string_view svg, SvgSource source) {
  GError* error = nullptr;
  const GObjectHandle<RsvgHandle> document = load(svg, source, &error);
  // A style sheet costs a second pass over every element, and most slices of a shot hold no text.
  const bool needsStyles = source == SvgSource::Foreign || svg.find("<text") != svg.npos;
  if (document && (!needsStyles || alignBaselines(document.get(), &error)) &&
      render(document.get(), dpi_, surface_.get(), &error)) {
    return std::nullopt;
  }
  const platform::Handle<GError, g_error_free> failure(error);
  return failure ? failure->message : "the SVG renderer failed";
}

std::string Canvas::toPng() const {
  cairo_surface_flush(surface_.get());
  const int width = cairo_image_surface_get_width(surface_.get());
  const int height = cairo_image_surface_get_height(surface_.get());
  const std::vector<unsigned char> rgba = straightRgba(cairo_image_surface_get_data(surface_.get()),
                                                       static_cast<size_t>(width) * height);
  const auto collect = [](void* png, void* bytes, int count) {
    static_cast<std::string*>(png)->append(static_cast<const char*>(bytes), count);
  };
  std::string png;
  if (!stbi_write_png_to_func(collect, &png, width, height, kChannels, rgba.data(), 0)) {
    throw std::runtime_error("Cannot encode the picture as PNG");
  }
  return png;
}

}  // namespace SnapshotLib::Utils
