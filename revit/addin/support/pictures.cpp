#include "revit/addin/support/pictures.h"

#include <stdexcept>

#include "platform/base/files.h"

namespace Lumivar {

QImage decodePicture(std::string_view bytes) {
  return QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())));
}

QImage tryReadPicture(const std::filesystem::path& path) {
  return decodePicture(platform::readFile(path).value_or(""));
}

QImage readPicture(const std::filesystem::path& path) {
  QImage picture = tryReadPicture(path);
  if (picture.isNull()) throw std::runtime_error("Cannot read the picture " + path.string());
  return picture;
}

}  // namespace Lumivar
