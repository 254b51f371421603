#include "revit/addin/support/pictures.h"

#include <sys/stat.h>

#include <stdexcept>

#include "drawing/output/svg_utils.h"
#include "platform/base/bounded_reading.h"

namespace Lumivar {
namespace {

using SnapshotLib::Utils::kLargestPictureMebibytes;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// A compressed SVG document, and the marks of UTF-16 text.
constexpr std::string_view kOtherSvgStarts[] = {"\x1F\x8B", "\xFF\xFE", "\xFE\xFF"};
// An SVG document may start with this much white space, and is then left to the SVG renderer.
constexpr std::uintmax_t kLookedAtBytes = 4096;

// A tag after white space, or what the SVG renderer has to look into. `unless` is what white
// space alone is taken for.
bool mayBeSvg(std::string_view start, bool unless = true) {
  for (const std::string_view other : kOtherSvgStarts) {
    if (start.starts_with(other)) return true;
  }
  if (start.starts_with(kUtf8Mark)) start.remove_prefix(kUtf8Mark.size());
  const size_t text = start.find_first_not_of(" \t\r\n");
  return text == std::string_view::npos ? unless : start[text] == '<';
}

bool isPngOrJpeg(std::string_view start) {
  return start.starts_with(kPngSignature) || start.starts_with(kJpegSignature);
}

std::intmax_t nanoseconds(const timespec& time) {
  return std::intmax_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

QImage decodePicture(std::string_view bytes) {
  return QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())));
}

QImage tryReadPicture(const std::filesystem::path& path) {
  return decodePicture(platform::readFileUpTo(path, platform::kLargestPictureBytes).value_or(""));
}

QImage readPicture(const std::filesystem::path& path) {
  QImage picture = tryReadPicture(path);
  if (picture.isNull()) throw std::runtime_error("Cannot read the picture " + path.string());
  return picture;
}

PictureFile readPictureFile(const std::filesystem::path& path, bool namedSvg) {
  platform::RegularFile file(path);
  std::string bytes;
  if (!file.read(bytes, kLookedAtBytes)) return {.defect = file.failure()};
  // Of a file named otherwise, a start of white space alone tells nothing of an SVG.
  const bool asSvg = namedSvg || (!isPngOrJpeg(bytes) && mayBeSvg(bytes, false));
  if (asSvg && !mayBeSvg(bytes)) return {.defect = "it is not an SVG file"};
  if (!asSvg && !isPngOrJpeg(bytes)) return {.defect = "it is neither a PNG nor a JPEG file"};
  constexpr std::string_view kWhat = "a picture";
  if (auto excess = platform::findExcessSize(file.statedSize(), kLargestPictureMebibytes, kWhat)) {
    return {.defect = std::move(excess)};
  }
  if (asSvg) return {.isSvg = true};
  // The file may have grown since its size was told.
  if (auto failure = platform::readWithin(file, bytes, kLargestPictureMebibytes, kWhat)) {
    return {.defect = std::move(failure)};
  }
  return {.bytes = {bytes.begin(), bytes.end()}};
}

std::optional<std::string> RefusedPictures::check(
    const std::filesystem::path& path, const std::function<std::optional<std::string>()>& load) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return load();
  const auto key =
      std::pair(path.string(), State(status.st_dev, status.st_ino, status.st_size,
                                     nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)));
  if (const auto known = reasons_.find(key); known != reasons_.end()) return known->second;
  std::optional<std::string> reason = load();
  if (reason) reasons_.emplace(key, *reason);
  return reason;
}

void RefusedPictures::forget(const std::filesystem::path& path) {
  std::erase_if(reasons_, [&](const auto& entry) { return entry.first.first == path.string(); });
}

}  // namespace Lumivar
