#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/pdf/handles.h"

namespace platform {

// The text is the reason alone, without the picture's name.
struct UnreadablePicture : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A picture that might be read with more memory.
struct PictureBeyondMemory : UnreadablePicture {
  PictureBeyondMemory() : UnreadablePicture("there is not enough memory for it") {}
};

inline constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
inline constexpr std::string_view kJpegSignature = "\xFF\xD8";
inline constexpr int kMaxBitmapSide = 32767;  // cairo's

// The bytes of the largest area can still be counted in an int.
constexpr bool fitsBitmap(double width, double height) {
  return width <= kMaxBitmapSide && height <= kMaxBitmapSide && width * height <= (1 << 28);
}

// The pixels of a PNG or JPEG file. Throws UnreadablePicture for anything else, for a file that
// does not hold all of them, and for one that findExcessPixels refuses; PictureBeyondMemory when
// memory is short. Painted on a PDF page, a grey or RGB JPEG goes in as it is.
CairoSurface decodePicture(std::string_view bytes);

// Why a PNG or JPEG file does not hold all its pixels, or holds too many to decode. Nothing for a
// whole one, and for bytes of any other kind.
std::optional<std::string> findLostPixels(std::string_view bytes);

// Why a PNG or JPEG file states more pixels than a bitmap may have, read from its header, or why a
// JPEG file holds more scans than may be decoded in good time, before any pixel is decoded. Nothing
// when it states fewer, when its start does not state them yet, and for bytes of any other kind.
std::optional<std::string> findExcessPixels(std::string_view bytes);

// What the header of a PNG or JPEG file states, or 0 for what it states none of. The start of a
// file is enough.
struct StatedFrame {
  unsigned width = 0, height = 0;
  unsigned components = 0;  // of a JPEG file; 0 for a PNG file
};
StatedFrame statedFrame(std::string_view bytes);
unsigned statedLongerSide(std::string_view bytes);

// A PNG or JPEG file without its EXIF data, by which some viewers would turn it and others not.
std::string withoutExif(std::string_view bytes);

}  // namespace platform
