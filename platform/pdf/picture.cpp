#include "platform/pdf/picture.h"

#include <optional>
#include <string_view>

namespace platform {
namespace {

struct PixelSize {
  int width;
  int height;
};

// Walks the segments up to the frame header. Only frames that a PDF can hold are accepted: 8 bits,
// Huffman-coded, grey, RGB or CMYK.
std::optional<PixelSize> findJpegSize(std::string_view bytes) {
  if (!bytes.starts_with("\xFF\xD8")) return std::nullopt;
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
  const auto word = [&](size_t at) { return byte(at) * 256 + byte(at + 1); };

  constexpr size_t kFrameHeaderLength = 10;
  for (size_t at = 2; at + kFrameHeaderLength < bytes.size() && byte(at) == 0xFF;) {
    const int marker = byte(at + 1);
    if (marker >= 0xC0 && marker <= 0xC2) {
      const int channels = byte(at + 9);
      if (byte(at + 4) != 8 || (channels != 1 && channels != 3 && channels != 4)) break;
      return PixelSize{word(at + 7), word(at + 5)};
    }
    const bool isPadding = marker == 0xFF;
    at += isPadding ? 1 : 2 + word(at + 2);
  }
  return std::nullopt;
}

CairoSurface wrapJpeg(std::string bytes, PixelSize size) {
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
  auto jpeg = std::make_unique<std::string>(std::move(bytes));
  const cairo_status_t status = cairo_surface_set_mime_data(
      surface.get(), CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(jpeg->data()),
      jpeg->size(), [](void* kept) { delete static_cast<std::string*>(kept); }, jpeg.get());
  if (status != CAIRO_STATUS_SUCCESS) return nullptr;
  jpeg.release();
  return surface;
}

CairoSurface decodePng(std::string_view bytes) {
  const auto read = [](void* source, unsigned char* target, unsigned length) {
    auto& rest = *static_cast<std::string_view*>(source);
    if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
    rest.remove_prefix(rest.copy(reinterpret_cast<char*>(target), length));
    return CAIRO_STATUS_SUCCESS;
  };
  CairoSurface surface(cairo_image_surface_create_from_png_stream(read, &bytes));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

}  // namespace

CairoSurface loadPdfPicture(std::string bytes) {
  const std::optional<PixelSize> jpegSize = findJpegSize(bytes);
  if (!jpegSize) return decodePng(bytes);
  if (jpegSize->width == 0 || jpegSize->height == 0) return nullptr;
  return wrapJpeg(std::move(bytes), *jpegSize);
}

}  // namespace platform
