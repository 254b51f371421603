#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The most that a picture file may hold, in MiB. The drawing library bounds the SVG text that a
// compressed one inflates to by it as well.
inline constexpr std::uintmax_t kLargestPictureMebibytes = 64;
inline constexpr std::uintmax_t kLargestPictureBytes = kLargestPictureMebibytes << 20;

// A regular file, opened for reading once, so that what is checked of it and what is read are the
// same file. Nothing makes the opening wait, and neither a FIFO nor a device is read. A file may
// hold more than its size said when it was opened, or less, since it may change meanwhile: reading
// follows what it holds.
class RegularFile {
 public:
  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // Why the file cannot be read: the system's reason, or the kind of file that is no regular one.
  // A missing file is "there is no such file".
  const std::optional<std::string>& failure() const { return failure_; }
  // In bytes, as the file's status said when it was opened.
  std::uintmax_t statedSize() const { return statedSize_; }

  // Adds up to `count` further bytes, fewer at the end of the file. False, with the failure set,
  // when the file cannot be read.
  bool read(std::string& bytes, std::uintmax_t count);

 private:
  int descriptor_ = -1;
  std::uintmax_t statedSize_ = 0;
  std::optional<std::string> failure_;
};

// Why a file that states `bytes` is larger than one that holds `what` may be, such as "a picture":
// "it has 65 MiB, more than the 64 MiB that a picture may have".
std::optional<std::string> findExcessSize(std::uintmax_t bytes, std::uintmax_t mostMebibytes,
                                          std::string_view what);

// Adds the rest of the file to `bytes`, up to that bound and one byte past it, so that a file that
// has grown beyond it since its size was judged is refused too. Why it cannot, or nothing.
std::optional<std::string> readWithin(RegularFile& file, std::string& bytes,
                                      std::uintmax_t mostMebibytes, std::string_view what);

// The bytes of a regular file, or nothing when it cannot be read or holds more than `limit` of
// them. No more than `limit` and one byte are read, whatever size the file states.
std::optional<std::string> readFileUpTo(const std::filesystem::path& path, std::uintmax_t limit);

}  // namespace platform
