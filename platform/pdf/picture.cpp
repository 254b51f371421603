#include "platform/pdf/picture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

// These need <cstdio> before them, and this order.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace platform {
namespace {

constexpr size_t kPngWidthAt = 16, kPngHeightAt = 20;

// Bytes beyond the end are not counted.
size_t bigEndianAt(std::string_view bytes, size_t at, size_t length) {
  size_t number = 0;
  for (const unsigned char byte : bytes.substr(std::min(at, bytes.size()), length)) {
    number = number * 256 + byte;
  }
  return number;
}

// Width and height, as the header states them.
std::pair<size_t, size_t> statedPngSize(std::string_view bytes) {
  return {bigEndianAt(bytes, kPngWidthAt, 4), bigEndianAt(bytes, kPngHeightAt, 4)};
}

std::optional<std::string> findExcess(size_t width, size_t height) {
  if (fitsBitmap(width, height)) return std::nullopt;
  return std::to_string(width) + " x " + std::to_string(height) + " pixels are too many";
}

void checkSize(size_t width, size_t height) {
  if (const auto excess = findExcess(width, height)) throw UnreadablePicture(*excess);
}

// A decoder passes over a component's blocks once for each scan, so that a JPEG of many scans
// costs what as many pictures would, however small its file. libjpeg's own progressive scripts make
// 6 scans of a grey picture, 10 of a colour one and 18 of a CMYK one, and encoders that search for
// the smallest file try a few dozen scans and keep fewer. At the bound, the largest picture allowed
// takes about six times what one of libjpeg's colour scripts takes.
constexpr size_t kMostJpegScans = 64;

// The scans that a JPEG file holds up to its end, as a decoder reads its markers: a segment is
// stepped over by its length, and the coded data and stray bytes up to the next marker.
size_t countJpegScans(std::string_view bytes) {
  constexpr unsigned char kMarker = 0xFF, kTemporary = 0x01, kFirstRestart = 0xD0, kEnd = 0xD9,
                          kScan = 0xDA;
  size_t scans = 0;
  for (size_t at = kJpegSignature.size(); at + 1 < bytes.size();) {
    at = bytes.find(static_cast<char>(kMarker), at);
    if (at == std::string_view::npos) break;
    while (at + 1 < bytes.size() && static_cast<unsigned char>(bytes[at + 1]) == kMarker) ++at;
    if (at + 1 >= bytes.size()) break;
    const unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == kEnd) break;
    at += 2;
    // A stuffed zero in coded data, a restart marker and TEM stand alone.
    if (marker == 0 || marker == kTemporary || (marker >= kFirstRestart && marker < kEnd)) continue;
    scans += marker == kScan;
    at += bigEndianAt(bytes, at, 2);
  }
  return scans;
}

std::optional<std::string> findExcessScans(std::string_view bytes) {
  const size_t scans = countJpegScans(bytes);
  if (scans <= kMostJpegScans) return std::nullopt;
  return "it has " + std::to_string(scans) + " scans, more than the " +
         std::to_string(kMostJpegScans) + " that a JPEG may have";
}

// Few viewers of a PDF page show an arithmetic-coded JPEG, which decoders on their own all read.
enum class Destination { PdfPage, Pixels };

// gdk-pixbuf, which draws the pictures of the other pages, lets libjpeg hold no more than this,
// and a JPEG of several scans holds all its coefficients at once: two bytes for each sample of
// each component, before any subsampling is undone. libjpeg counts the same bytes for it and for
// this decoder up to where it would allocate them, so that both refuse the same pictures.
constexpr long kJpegMemoryMebibytes = 1024;

class JpegDecoder {
 public:
  explicit JpegDecoder(Destination destination) : destination_(destination) {
    jpeg_.err = jpeg_std_error(&errors_);
    jpeg_.client_data = this;
    errors_.error_exit = fail;
    errors_.emit_message = failOnLostPixels;
  }
  ~JpegDecoder() { jpeg_destroy_decompress(&jpeg_); }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  CairoSurface decode(std::string_view bytes) {
    start(bytes);
    CairoSurface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, jpeg_.output_width, jpeg_.output_height));
    unsigned char* target = cairo_image_surface_get_data(surface.get());
    if (!target) throw PictureBeyondMemory();
    std::vector<JSAMPLE> samples(jpeg_.output_width * kChannels);
    while (jpeg_.output_scanline < jpeg_.output_height) {
      JSAMPROW row = samples.data();
      call([&] { jpeg_read_scanlines(&jpeg_, &row, 1); });
      for (size_t at = 0; at < samples.size(); at += kChannels, target += sizeof(uint32_t)) {
        const uint32_t pixel = toPixel(&samples[at]);
        std::memcpy(target, &pixel, sizeof pixel);
      }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
  }

  bool isCmyk() const { return jpeg_.num_components == 4; }

  // Throws UnreadablePicture when the bytes hold no whole header, which ends where the first scan
  // starts.
  void readHeader(std::string_view bytes) {
    call([&] {
      jpeg_create_decompress(&jpeg_);
      jpeg_.mem->max_memory_to_use = kJpegMemoryMebibytes << 20;
      jpeg_mem_src(&jpeg_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
      jpeg_read_header(&jpeg_, TRUE);
    });
  }

  std::optional<std::string> findExcess() const {
    return platform::findExcess(jpeg_.image_width, jpeg_.image_height);
  }

 private:
  static constexpr size_t kChannels = 4;

  void start(std::string_view bytes) {
    readHeader(bytes);
    checkSize(jpeg_.image_width, jpeg_.image_height);
    if (const auto excess = findExcessScans(bytes)) throw UnreadablePicture(*excess);
    if (jpeg_.arith_code && destination_ == Destination::PdfPage) {
      throw UnreadablePicture("few viewers show an arithmetic-coded JPEG");
    }
    jpeg_.out_color_space = isCmyk() ? JCS_CMYK : JCS_EXT_RGBA;
    call([&] { jpeg_start_decompress(&jpeg_); });
  }

  // CMYK files hold their inks inverted, so the fourth sample dims the others. For RGB it is 255.
  static uint32_t toPixel(const JSAMPLE* samples) {
    const auto channel = [&](int index) { return samples[index] * samples[3] / 255u; };
    return channel(0) << 16 | channel(1) << 8 | channel(2);
  }

  // libjpeg leaves by a long jump when it fails, so the step must own nothing.
  void call(auto step) {
    if (setjmp(failure_) == 0) return step();
    if (errors_.msg_code == JERR_OUT_OF_MEMORY) throw PictureBeyondMemory();
    // libjpeg would then have gone on in a temporary file, which it is not built to have.
    if (errors_.msg_code == JERR_NO_BACKING_STORE) {
      throw UnreadablePicture("decoding it takes more than the " +
                              std::to_string(kJpegMemoryMebibytes) + " MiB that a JPEG may take");
    }
    char reason[JMSG_LENGTH_MAX];
    errors_.format_message(reinterpret_cast<j_common_ptr>(&jpeg_), reason);
    throw UnreadablePicture(reason);
  }

  static void fail(j_common_ptr jpeg) {
    std::longjmp(static_cast<JpegDecoder*>(jpeg->client_data)->failure_, 1);
  }

  // To libjpeg these are warnings, after which it makes up the pixels that it lacks.
  static void failOnLostPixels(j_common_ptr jpeg, int) {
    for (const int code : {JWRN_JPEG_EOF, JWRN_HIT_MARKER, JWRN_HUFF_BAD_CODE, JWRN_MUST_RESYNC}) {
      if (jpeg->err->msg_code == code) fail(jpeg);
    }
  }

  Destination destination_;
  jpeg_decompress_struct jpeg_{};
  jpeg_error_mgr errors_{};
  std::jmp_buf failure_;
};

// A PDF takes these bytes in place of the pixels.
void attachJpeg(cairo_surface_t* surface, std::string bytes) {
  auto jpeg = std::make_unique<std::string>(std::move(bytes));
  const cairo_status_t status = cairo_surface_set_mime_data(
      surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(jpeg->data()),
      jpeg->size(), [](void* kept) { delete static_cast<std::string*>(kept); }, jpeg.get());
  if (status == CAIRO_STATUS_SUCCESS) jpeg.release();
}

// cairo cannot tell a PDF that the inks of a CMYK file are inverted.
CairoSurface decodeJpeg(std::string_view bytes) {
  JpegDecoder decoder(Destination::PdfPage);
  CairoSurface surface = decoder.decode(bytes);
  if (!decoder.isCmyk()) attachJpeg(surface.get(), withoutExif(bytes));
  return surface;
}

bool hasRoomFor(size_t width, size_t height) {
  const CairoSurface room(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                     static_cast<int>(height)));
  return cairo_surface_status(room.get()) != CAIRO_STATUS_NO_MEMORY;
}

CairoSurface decodePng(std::string_view bytes) {
  const auto [width, height] = statedPngSize(bytes);
  checkSize(width, height);
  const auto read = [](void* source, unsigned char* target, unsigned length) {
    auto& rest = *static_cast<std::string_view*>(source);
    if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
    rest.remove_prefix(rest.copy(reinterpret_cast<char*>(target), length));
    return CAIRO_STATUS_SUCCESS;
  };
  CairoSurface surface(cairo_image_surface_create_from_png_stream(read, &bytes));
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) return surface;
  // cairo says so of most damage too, so memory is short only where the pixels find no room.
  if (status == CAIRO_STATUS_NO_MEMORY && !hasRoomFor(width, height)) throw PictureBeyondMemory();
  throw UnreadablePicture("the PNG file is damaged or cut short");
}

// The stretch of a file that its remaining bytes start with.
struct Piece {
  size_t length;
  bool isExif = false;
};

Piece nextPngChunk(std::string_view rest) {
  constexpr size_t kFrame = 12;  // length, type and checksum
  if (rest.size() < kFrame) return {rest.size()};
  return {kFrame + bigEndianAt(rest, 0, 4), rest.substr(4, 4) == "eXIf"};
}

// Decoders step over stray bytes between segments. From the first scan on, all is one piece.
Piece nextJpegSegment(std::string_view rest) {
  constexpr size_t kFirstMarker = 0xFFC0, kScan = 0xFFDA, kApplication1 = 0xFFE1, kPadding = 0xFFFF;
  const size_t marker = bigEndianAt(rest, 0, 2);
  if (marker == kScan || rest.size() < 4) return {rest.size()};
  if (marker < kFirstMarker || marker == kPadding) return {1};
  return {2 + bigEndianAt(rest, 2, 2), marker == kApplication1 && rest.substr(4, 4) == "Exif"};
}

}  // namespace

CairoSurface decodePicture(std::string_view bytes) {
  if (bytes.starts_with(kJpegSignature)) return decodeJpeg(bytes);
  if (bytes.starts_with(kPngSignature)) return decodePng(bytes);
  throw UnreadablePicture("it is neither a PNG nor a JPEG file");
}

std::optional<std::string> findLostPixels(std::string_view bytes) {
  try {
    if (bytes.starts_with(kJpegSignature)) JpegDecoder(Destination::Pixels).decode(bytes);
    if (bytes.starts_with(kPngSignature)) decodePng(bytes);
    return std::nullopt;
  } catch (const UnreadablePicture& defect) {
    return defect.what();
  }
}

std::optional<std::string> findExcessPixels(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature) && bytes.size() >= kPngHeightAt + 4) {
    const auto [width, height] = statedPngSize(bytes);
    return findExcess(width, height);
  }
  if (!bytes.starts_with(kJpegSignature)) return std::nullopt;
  // The decoder's own reading of the header, which decoders of the same library allocate by.
  JpegDecoder decoder(Destination::Pixels);
  try {
    decoder.readHeader(bytes);
  } catch (const UnreadablePicture&) {
    return std::nullopt;
  }
  if (auto excess = decoder.findExcess()) return excess;
  return findExcessScans(bytes);
}

StatedFrame statedFrame(std::string_view bytes) {
  const auto frame = [&](size_t widthAt, size_t heightAt, size_t length, unsigned components) {
    return StatedFrame{static_cast<unsigned>(bigEndianAt(bytes, widthAt, length)),
                       static_cast<unsigned>(bigEndianAt(bytes, heightAt, length)), components};
  };
  if (bytes.starts_with(kPngSignature)) return frame(kPngWidthAt, kPngHeightAt, 4, 0);
  if (!bytes.starts_with(kJpegSignature)) return {};
  for (size_t at = kJpegSignature.size(); at + 9 < bytes.size();) {
    if (bytes[at] != '\xFF') return {};
    const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill
      ++at;
    } else if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
    } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
               marker != 0xCC) {
      return frame(at + 7, at + 5, 2, static_cast<unsigned char>(bytes[at + 9]));
    } else {
      at += 2 + bigEndianAt(bytes, at + 2, 2);
    }
  }
  return {};
}

unsigned statedLongerSide(std::string_view bytes) {
  const StatedFrame frame = statedFrame(bytes);
  return std::max(frame.width, frame.height);
}

std::string withoutExif(std::string_view bytes) {
  const bool isPng = bytes.starts_with(kPngSignature);
  if (!isPng && !bytes.starts_with(kJpegSignature)) return std::string(bytes);
  std::string kept(isPng ? kPngSignature : kJpegSignature);
  for (size_t at = kept.size(); at < bytes.size();) {
    const Piece piece = (isPng ? nextPngChunk : nextJpegSegment)(bytes.substr(at));
    if (!piece.isExif) kept += bytes.substr(at, piece.length);
    at += piece.length;
  }
  return kept;
}

}  // namespace platform
