#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <random>

#include "platform/base/temporaries.h"
#include "platform/base/temporary_register.h"
#include "platform/base/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::error_code lastError() { return {errno, std::generic_category()}; }

using Producer = std::function<void(std::ostream&)>;

// Standard file streams can neither create a file exclusively nor say why they failed.
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(std::FILE* file) : file_(file) {}

 private:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    return count > 0 && std::fwrite(bytes, static_cast<size_t>(count), 1, file_) == 1 ? count : 0;
  }
  int_type overflow(int_type byte) override { return std::fputc(byte, file_); }

  std::FILE* file_;
};

// Takes over the descriptor, which is negative after a failed call.
std::error_code writeBytes(int descriptor, const Producer& produce) {
  File file(descriptor < 0 ? nullptr : fdopen(descriptor, "wb"));
  if (!file) return lastError();
  FileBuffer buffer(file.get());
  std::ostream stream(&buffer);
  produce(stream);
  if (!stream || std::fflush(file.get()) != 0) return lastError();
  // EINVAL comes from what has no disk behind it, such as a pipe.
  if (fsync(descriptor) != 0 && errno != EINVAL) return lastError();
  return std::fclose(file.release()) == 0 ? std::error_code() : lastError();
}

// Where the old group cannot be kept, the new one gets no more than everybody had.
void inheritAccess(int descriptor, const struct stat& old) {
  const bool sameGroup = fchown(descriptor, old.st_uid, old.st_gid) == 0 ||
                         fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
  const mode_t groupLimit = sameGroup ? S_IRWXG : (old.st_mode & S_IRWXO) << 3;
  fchmod(descriptor, old.st_mode & (S_IRWXU | groupLimit | S_IRWXO));
}

// The draft lies beside the target, because renaming is atomic only within one file system.
// `old` is null when there is no file to replace. A draft that stays after a failure, since the
// folder no longer lets it be removed, becomes `stray`.
std::error_code replaceWithDraft(const fs::path& target, const struct stat* old,
                                 const Producer& produce, fs::path& stray) {
  const fs::path name =
      target.parent_path() / (".wendrel-" + std::to_string(std::random_device()()) + ".tmp");
  int descriptor = -1;
  std::error_code error;
  std::optional<Temporary> draft(std::in_place, [&] {
    const mode_t mode = old ? old->st_mode & S_IRWXU : 0666;
    descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) error = lastError();
    return error ? fs::path() : name;
  });
  if (error) return error;
  if (old) inheritAccess(descriptor, *old);
  error = writeBytes(descriptor, produce);
  if (!error) {
    // Under the lock, so that abandonTemporaries finds the target if it is there, and leaves none
    // behind it.
    const std::lock_guard lock(TemporaryRegister::instance().mutex);
    fs::rename(name, target, error);
  }
  draft.reset();
  std::error_code unknown;
  if (error && fs::exists(fs::symlink_status(name, unknown))) stray = name;
  return error;
}

// The file at the end need not exist. The links must not form a loop.
fs::path followLinks(const fs::path& path) {
  std::error_code noLink;
  const fs::path next = fs::read_symlink(path, noLink);
  return noLink ? path : followLinks(path.parent_path() / next);
}

bool isOpenAs(int descriptor, const struct stat& file) {
  struct stat opened {};
  return fstat(descriptor, &opened) == 0 && opened.st_dev == file.st_dev &&
         opened.st_ino == file.st_ino;
}

std::error_code tryWriteFile(const fs::path& path, const Producer& produce, fs::path& stray) {
  struct stat old {};
  if (stat(path.c_str(), &old) != 0) {
    return errno == ENOENT ? replaceWithDraft(followLinks(path), nullptr, produce, stray)
                           : lastError();
  }
  const fs::path target = followLinks(path);
  // A link such as /dev/stdout continues its stream, also where that is a file.
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    if (target != path && isOpenAs(stream, old)) return writeBytes(dup(stream), produce);
  }
  // A device or a pipe is written to, and a read-only file is respected.
  if (!S_ISREG(old.st_mode)) return writeBytes(open(path.c_str(), O_WRONLY | O_CLOEXEC), produce);
  if (access(target.c_str(), W_OK) != 0) return lastError();
  return replaceWithDraft(target, &old, produce, stray);
}

}  // namespace

fs::path toPath(std::wstring_view wide) { return toUtf8(wide); }

std::wstring toWidePath(const fs::path& path) { return toWide(path.string()); }

std::optional<std::string> readFile(const fs::path& path) {
  const File file(std::fopen(path.c_str(), "rbe"));
  if (!file) return std::nullopt;
  std::string bytes;
  char block[1 << 16];
  while (const size_t count = std::fread(block, 1, sizeof block, file.get())) {
    bytes.append(block, count);
  }
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes) {
  streamFile(path, [bytes](std::ostream& stream) { stream << bytes; });
}

void streamFile(const fs::path& path, const Producer& produce) {
  fs::path stray;
  if (const std::error_code error = tryWriteFile(path, produce, stray)) {
    const std::string staying =
        stray.empty() ? "" : "; its draft " + stray.string() + " stays, since it cannot be removed";
    throw writeError(path, error.message() + staying);
  }
}

std::string shownPath(const fs::path& path) {
  constexpr size_t kLongestName = 60;  // bytes
  const std::string& name = path.native();
  return name.size() >= PATH_MAX ? shortened(name, kLongestName) : name;
}

std::runtime_error writeError(const fs::path& path, const std::string& reason) {
  return std::runtime_error("Cannot write " + path.string() + ": " + reason);
}

}  // namespace platform
