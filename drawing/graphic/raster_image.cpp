/*
 * Keeps a picture as Base64 text, encoding it on loading and decoding it whenever the bytes are
 * needed. Both public loaders end in the private one, which replaces the old data only when there
 * are new bytes. Loading does not check that the bytes form a picture; that is found out
 * separately, by trying to decode them.
 */
#include "drawing/graphic/raster_image.h"

#include "drawing/graphic/base64.h"
#include "drawing/graphic/json_form.h"
#include "platform/base/bounded_reading.h"
#include "platform/pdf/picture.h"

namespace SnapshotLib::Drawing {

bool GraphicRasterImage::loadFromFile(std::string path) {
  // A NUL would end the path where the system reads it, and name another file.
  if (path.find('\0') != std::string::npos || !std::filesystem::exists(path)) return false;
  const std::optional<std::string> bytes =
      platform::readFileUpTo(path, platform::kLargestPictureBytes);
  // The result tells whether the file could be read, not whether data were taken over, so an empty
  // file gives true.
  if (bytes) load(*bytes);
  return bytes.has_value();
}

bool GraphicRasterImage::loadFromBytes(const std::vector<unsigned char>& bytes) {
  return load({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool GraphicRasterImage::load(std::string_view bytes) {
  if (bytes.empty()) return false;
  data_ = base64Encode(bytes);
  return true;
}

std::vector<unsigned char> GraphicRasterImage::toBytes() const {
  const std::string bytes = base64Decode(data_);
  return {bytes.begin(), bytes.end()};
}

std::optional<std::string> GraphicRasterImage::findDefect() const {
  // Decoding is the test, and its result is thrown away. Only an unreadable picture becomes a
  // message; other exceptions pass through to the caller.
  try {
    platform::decodePicture(base64Decode(data_));
    return std::nullopt;
  } catch (const platform::UnreadablePicture& defect) {
    return defect.what();
  }
}

bool GraphicRasterImage::parse(const JsonDoc::Node&) { return false; }

JsonDoc::Node GraphicRasterImage::toJson() const {
  return JsonForm::arrayOf(position_, width_, height_, data_);
}

}  // namespace SnapshotLib::Drawing
