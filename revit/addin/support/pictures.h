#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// Pictures are told by their content, never by their extension: ".jpg" and ".ico" files hold PNG.
namespace Lumivar {

// A null picture when the bytes are none.
QImage decodePicture(std::string_view bytes);

// A null picture when the file cannot be read or decoded.
QImage tryReadPicture(const std::filesystem::path& path);
// Throws std::runtime_error instead.
QImage readPicture(const std::filesystem::path& path);

// A picture to put behind a shot, as its file holds it: an SVG document when `namedSvg` or when
// its first bytes are an SVG document's and no PNG's or JPEG's, else a PNG or JPEG file. The file
// is opened once, and read no further than kLargestPictureMebibytes.
struct PictureFile {
  // A PNG or JPEG file whole; none of an SVG document, which the SVG renderer reads itself.
  std::vector<unsigned char> bytes = {};
  // Why the file holds no such picture, told by its kind, size and first bytes, or why it cannot
  // be read.
  std::optional<std::string> defect = {};
  bool isSvg = false;
};
PictureFile readPictureFile(const std::filesystem::path& path, bool namedSvg);

// The pictures refused so far, each with its reason. A picture is known by its path and by what the
// file system tells of its content, so one that has been changed or replaced is tried again.
class RefusedPictures {
 public:
  // The reason for which the picture was refused before; else that of `load`, which is kept.
  std::optional<std::string> check(const std::filesystem::path& path,
                                   const std::function<std::optional<std::string>()>& load);
  // The picture's refusal was not its own doing, and it is to be tried again.
  void forget(const std::filesystem::path& path);

 private:
  // Device, file number, size, and the times of the last change to content and to status, in ns.
  using State =
      std::tuple<std::uintmax_t, std::uintmax_t, std::intmax_t, std::intmax_t, std::intmax_t>;

  std::map<std::pair<std::string, State>, std::string> reasons_;
};

}  // namespace Lumivar
