#include "platform/base/bounded_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace platform {
namespace {

constexpr std::uintmax_t kBlockBytes = 1 << 16;
constexpr std::uintmax_t kProbeBytes = 1 << 12;

std::string systemReason(int error) {
  if (error == ENOENT) return "there is no such file";
  return std::generic_category().message(error);
}

// Nothing for a regular file. A folder is refused as reading it would be.
std::optional<std::string> findWrongKind(const struct stat& status) {
  const mode_t kind = status.st_mode & S_IFMT;
  if (kind == S_IFREG) return std::nullopt;
  if (kind == S_IFDIR) return systemReason(EISDIR);
  if (kind == S_IFIFO) return "it is a FIFO, not a regular file";
  if (kind == S_IFCHR || kind == S_IFBLK) return "it is a device, not a regular file";
  if (kind == S_IFSOCK) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

// Into the room that the string has left, and once it has none through a probe of its own, so that
// a string reserved for the size that a file states does not grow, to twice that, to learn that
// the file ends there.
ssize_t readBlock(int descriptor, std::string& bytes, std::uintmax_t count) {
  const size_t room = bytes.capacity() - bytes.size();
  if (room == 0) {
    char probe[kProbeBytes];
    const ssize_t got =
        ::read(descriptor, probe, static_cast<size_t>(std::min(count, kProbeBytes)));
    if (got > 0) bytes.append(probe, static_cast<size_t>(got));
    return got;
  }
  const size_t block = static_cast<size_t>(std::min({count, kBlockBytes, std::uintmax_t{room}}));
  const size_t start = bytes.size();
  bytes.resize(start + block);
  const ssize_t got = ::read(descriptor, bytes.data() + start, block);
  bytes.resize(start + static_cast<size_t>(std::max<ssize_t>(got, 0)));
  return got;
}

}  // namespace

RegularFile::RegularFile(const std::filesystem::path& path) {
  // The status first, so that a FIFO or a device is not even opened; then that of the opened file,
  // which may have been put in its place meanwhile. Without a writer, a FIFO opens at once.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    failure_ = systemReason(errno);
    return;
  }
  if ((failure_ = findWrongKind(status))) return;
  descriptor_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor_ < 0) {
    failure_ = systemReason(errno);
  } else if (fstat(descriptor_, &status) != 0) {
    failure_ = systemReason(errno);
  } else if (!(failure_ = findWrongKind(status))) {
    fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
    statedSize_ = static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0));
  }
}

RegularFile::~RegularFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool RegularFile::read(std::string& bytes, std::uintmax_t count) {
  if (failure_) return false;
  while (count > 0) {
    const ssize_t got = readBlock(descriptor_, bytes, count);
    if (got == 0) break;
    if (got > 0) {
      count -= static_cast<std::uintmax_t>(got);
    } else if (errno != EINTR) {
      failure_ = systemReason(errno);
      return false;
    }
  }
  return true;
}

std::optional<std::string> findExcessSize(std::uintmax_t bytes, std::uintmax_t mostMebibytes,
                                          std::string_view what) {
  constexpr std::uintmax_t kMebibyte = 1 << 20;
  const std::uintmax_t mebibytes = (bytes + kMebibyte - 1) / kMebibyte;
  if (mebibytes <= mostMebibytes) return std::nullopt;
  return "it has " + std::to_string(mebibytes) + " MiB, more than the " +
         std::to_string(mostMebibytes) + " MiB that " + std::string(what) + " may have";
}

std::optional<std::string> readWithin(RegularFile& file, std::string& bytes,
                                      std::uintmax_t mostMebibytes, std::string_view what) {
  const std::uintmax_t most = mostMebibytes << 20;
  if (bytes.size() <= most && !file.read(bytes, most + 1 - bytes.size())) return file.failure();
  if (bytes.size() <= most) return std::nullopt;
  return "it holds more than the " + std::to_string(mostMebibytes) + " MiB that " +
         std::string(what) + " may have";
}

std::optional<std::string> readFileUpTo(const std::filesystem::path& path, std::uintmax_t limit) {
  RegularFile file(path);
  if (file.statedSize() > limit) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(file.statedSize()));
  if (!file.read(bytes, limit + 1) || bytes.size() > limit) return std::nullopt;
  return bytes;
}

}  // namespace platform
