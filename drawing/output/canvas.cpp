#include "drawing/output/canvas.h"

#include <librsvg/rsvg.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// stb writes the PNG, and zlib deflates its rows, several times faster than stb's own deflate.
// Returns what malloc gave, for stb to free; null when zlib fails.
unsigned char* deflateRows(unsigned char* rows, int length, int* deflatedLength, int level) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* deflated = static_cast<unsigned char*>(std::malloc(size));
  if (deflated && compress2(deflated, &size, rows, static_cast<uLong>(length), level) == Z_OK) {
    *deflatedLength = static_cast<int>(size);
    return deflated;
  }
  std::free(deflated);
  return nullptr;
}

}  // namespace

// A writer of our own, so that it takes the deflate above and leaves other users of stb alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STBIW_ZLIB_COMPRESS deflateRows
#include <stb_image_write.h>

#include "platform/base/number_text.h"
#include "platform/pdf/picture.h"

namespace SnapshotLib::Utils {
namespace {

using platform::GObjectHandle;
using Rgba = std::array<unsigned char, 4>;

// A pixel is the mean of up to 3 x 3 samples, as far as a bitmap of 64 MB allows.
constexpr int kMaxSamplesPerSide = 3;
constexpr double kSampleBudget = 1 << 24;
// The last of zlib's quick levels: on a page, as fast as the first, and its file is smaller than
// those of stb's own deflate.
constexpr int kPngCompression = 3;
constexpr int kPngFilterNone = 0;

// librsvg ignores dominant-baseline. These shifts are half the height of an "x", half that of the
// type and that of a capital in common sans-serif faces.
constexpr std::string_view kBaselineStyles = R"(
    text[dominant-baseline="middle"] { baseline-shift: -27%; }
    text[dominant-baseline="central"] { baseline-shift: -35%; }
    text[dominant-baseline="hanging"] { baseline-shift: -74%; })";

// Two smoothed edges that meet let the ground shine through, which would draw the diagonals of
// every wall. So the fills of a shot, known by their invisible pen, cover whole samples.
constexpr std::string_view kSeamlessFillStyle = R"(
    polygon[stroke-width="0.001"] { shape-rendering: crispEdges; stroke: none !important; })";

// A page's texts are small documents, and most come again on the next page, so a thread keeps what
// librsvg made of them. Pictures are larger and are read afresh.
constexpr size_t kLongestKeptDocument = 8 << 10;
constexpr size_t kKeptDocuments = 256;

int toPixels(double side, double otherSide) {
  if (side >= 1 && platform::fitsBitmap(side, otherSide)) return static_cast<int>(side);
  throw std::runtime_error("Cannot make a picture with a side of " + platform::formatGeneral(side) +
                           " pixels");
}

int samplesPerSide(int width, int height) {
  const int affordable = static_cast<int>(std::sqrt(kSampleBudget / width / height));
  return std::clamp(std::min(affordable, platform::kMaxBitmapSide / std::max(width, height)), 1,
                    kMaxSamplesPerSide);
}

// Without a base address librsvg resolves no reference but "data:".
GObjectHandle<RsvgHandle> load(std::string_view svg, SvgSource source, GError** error) {
  const GObjectHandle<GInputStream> stream(
      g_memory_input_stream_new_from_data(svg.data(), std::ssize(svg), nullptr));
  const auto flags = source == SvgSource::Own ? RSVG_HANDLE_FLAG_UNLIMITED : RSVG_HANDLE_FLAGS_NONE;
  return GObjectHandle<RsvgHandle>(
      rsvg_handle_new_from_stream_sync(stream.get(), nullptr, flags, nullptr, error));
}

bool applyStyles(RsvgHandle* document, SvgSource source, GError** error) {
  std::string styles(kBaselineStyles);
  if (source == SvgSource::Own) styles += kSeamlessFillStyle;
  return rsvg_handle_set_stylesheet(document, reinterpret_cast<const guint8*>(styles.data()),
                                    styles.size(), error);
}

// Null on failure, with the reason in the error.
GObjectHandle<RsvgHandle> prepare(std::string_view svg, SvgSource source, double dpi,
                                  GError** error) {
  GObjectHandle<RsvgHandle> document = load(svg, source, error);
  if (!document) return nullptr;
  if (dpi > 0) rsvg_handle_set_dpi(document.get(), dpi);
  if (!applyStyles(document.get(), source, error)) return nullptr;
  return document;
}

// Rendering a document leaves it as it was, so one that was read once paints the same again.
// When full, the store starts afresh.
RsvgHandle* keptDocument(std::string_view svg, double dpi, GError** error) {
  thread_local std::unordered_map<std::string, GObjectHandle<RsvgHandle>> kept;
  std::string key(reinterpret_cast<const char*>(&dpi), sizeof dpi);
  key += svg;
  if (const auto found = kept.find(key); found != kept.end()) return found->second.get();
  GObjectHandle<RsvgHandle> document = prepare(svg, SvgSource::Own, dpi, error);
  if (!document) return nullptr;
  if (kept.size() == kKeptDocuments) kept.clear();
  return kept.emplace(std::move(key), std::move(document)).first->second.get();
}

// cairo keeps a sample as one premultiplied ARGB word. This gives the mean of a square of them as
// the straight RGBA bytes that PNG wants. The side is fixed, so that the loops unroll.
template <unsigned kSide>
Rgba meanOfSamples(const unsigned char* topLeft, size_t stride) {
  unsigned red = 0, green = 0, blue = 0, alpha = 0;
  for (unsigned row = 0; row < kSide; ++row) {
    for (unsigned column = 0; column < kSide; ++column) {
      uint32_t argb = 0;
      std::memcpy(&argb, topLeft + row * stride + column * sizeof argb, sizeof argb);
      alpha += argb >> 24;
      red += (argb >> 16) & 0xFF;
      green += (argb >> 8) & 0xFF;
      blue += argb & 0xFF;
    }
  }
  if (alpha == 0) return {};
  const auto rounded = [](unsigned sum, unsigned divisor) {
    return static_cast<unsigned char>((sum + divisor / 2) / divisor);
  };
  return {rounded(red * 255, alpha), rounded(green * 255, alpha), rounded(blue * 255, alpha),
          rounded(alpha, kSide * kSide)};
}

// Whether all samples of the square are this one: most pixels lie inside a shape or outside all.
template <unsigned kSide>
bool isAll(const unsigned char* topLeft, size_t stride, uint32_t sample) {
  uint32_t differences = 0;
  for (unsigned row = 0; row < kSide; ++row) {
    for (unsigned column = 0; column < kSide; ++column) {
      uint32_t other = 0;
      std::memcpy(&other, topLeft + row * stride + column * sizeof other, sizeof other);
      differences |= other ^ sample;
    }
  }
  return differences == 0;
}

// Each pixel the mean of a square of kSide x kSide samples.
template <unsigned kSide>
std::vector<Rgba> pixelsOf(const unsigned char* samples, size_t stride, int width, int height) {
  std::vector<Rgba> pixels(static_cast<size_t>(width) * height);
  Rgba* pixel = pixels.data();
  // A uniform square gives the same pixel as the last one of its samples.
  uint32_t lastSample = 0;
  Rgba lastPixel{};
  for (int y = 0; y < height; ++y) {
    const unsigned char* square = samples + y * stride * kSide;
    for (int x = 0; x < width; ++x, square += kSide * sizeof(uint32_t)) {
      uint32_t sample = 0;
      std::memcpy(&sample, square, sizeof sample);
      if (!isAll<kSide>(square, stride, sample)) {
        *pixel++ = meanOfSamples<kSide>(square, stride);
        continue;
      }
      if (sample != lastSample) {
        lastSample = sample;
        lastPixel = meanOfSamples<kSide>(square, stride);
      }
      *pixel++ = lastPixel;
    }
  }
  return pixels;
}

// The filters that stb would try for each row seldom pay on pages of flat colour. Set once, before
// any thread encodes.
void tuneEncoder() {
  [[maybe_unused]] static const bool tuned = [] {
    stbi_write_png_compression_level = kPngCompression;
    stbi_write_force_png_filter = kPngFilterNone;
    return true;
  }();
}

std::string encodePng(const std::vector<Rgba>& pixels, int width, int height) {
  const auto collect = [](void* png, void* bytes, int count) {
    static_cast<std::string*>(png)->append(static_cast<const char*>(bytes), count);
  };
  tuneEncoder();
  std::string png;
  // Nothing but memory can fail it.
  if (!stbi_write_png_to_func(collect, &png, width, height, sizeof(Rgba), pixels.data(), 0)) {
    throw std::bad_alloc();
  }
  return png;
}

}  // namespace

Canvas::Canvas(double width, double height, double dpi, const std::filesystem::path& fontPath)
    : width_(toPixels(width, height)),
      height_(toPixels(height, width)),
      samplesPerSide_(samplesPerSide(width_, height_)),
      dpi_(dpi),
      samples_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_ * samplesPerSide_,
                                          height_ * samplesPerSide_)),
      font_(fontPath) {
  platform::checkCairo(cairo_surface_status(samples_.get()));
}

platform::CairoContext Canvas::drawingContext() {
  platform::CairoContext context(cairo_create(samples_.get()));
  platform::checkCairo(cairo_status(context.get()));
  cairo_scale(context.get(), samplesPerSide_, samplesPerSide_);
  return context;
}

std::optional<std::string> Canvas::paint(std::string_view svg, SvgSource source) {
  GError* error = nullptr;
  GObjectHandle<RsvgHandle> read;
  RsvgHandle* document = nullptr;
  if (source == SvgSource::Own && svg.size() <= kLongestKeptDocument) {
    document = keptDocument(svg, dpi_, &error);
  } else {
    read = prepare(svg, source, dpi_, &error);
    document = read.get();
  }
  if (document) {
    const platform::CairoContext context = drawingContext();
    const RsvgRectangle viewport{0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    if (rsvg_handle_render_document(document, context.get(), &viewport, &error)) {
      return std::nullopt;
    }
  }
  const platform::Handle<GError, g_error_free> failure(error);
  return failure ? failure->message : "the SVG renderer failed";
}

std::string Canvas::toPng() const {
  cairo_surface_flush(samples_.get());
  const unsigned char* samples = cairo_image_surface_get_data(samples_.get());
  const size_t stride = cairo_image_surface_get_stride(samples_.get());
  static_assert(kMaxSamplesPerSide == 3);
  const auto pixels = samplesPerSide_ == 3   ? pixelsOf<3>(samples, stride, width_, height_)
                      : samplesPerSide_ == 2 ? pixelsOf<2>(samples, stride, width_, height_)
                                             : pixelsOf<1>(samples, stride, width_, height_);
  return encodePng(pixels, width_, height_);
}

}  // namespace SnapshotLib::Utils
