#include "platform/base/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <random>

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

std::error_code writeBytes(const fs::path& path, const char* mode, const Producer& produce) {
  File file(std::fopen(path.c_str(), mode));
  if (!file) return lastError();
  FileBuffer buffer(file.get());
  std::ostream stream(&buffer);
  produce(stream);
  if (!stream) return lastError();
  return std::fclose(file.release()) == 0 ? std::error_code() : lastError();
}

// The draft lies beside the target, because renaming is atomic only within one file system.
std::error_code replaceWithDraft(const fs::path& target, fs::file_status old,
                                 const Producer& produce) {
  const fs::path draft =
      target.parent_path() / (".wendrel-" + std::to_string(std::random_device()()) + ".tmp");
  std::error_code error = writeBytes(draft, "wbxe", produce);
  std::error_code ignored;
  if (!error && fs::exists(old)) fs::permissions(draft, old.permissions(), ignored);
  if (!error) fs::rename(draft, target, error);
  if (error) fs::remove(draft, ignored);
  return error;
}

std::error_code tryWriteFile(const fs::path& path, const Producer& produce) {
  std::error_code error;
  const fs::file_status old = fs::status(path, error);
  if (!fs::exists(old)) return replaceWithDraft(path, old, produce);
  // A device or a pipe is written to, a read-only file is respected, and a link stays a link.
  if (!fs::is_regular_file(old)) return writeBytes(path, "wbe", produce);
  if (access(path.c_str(), W_OK) != 0) return lastError();
  const fs::path target = fs::canonical(path, error);
  return error ? error : replaceWithDraft(target, old, produce);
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
  if (const std::error_code error = tryWriteFile(path, produce)) {
    throw writeError(path, error.message());
  }
}

std::runtime_error writeError(const fs::path& path, const std::string& reason) {
  return std::runtime_error("Cannot write " + path.string() + ": " + reason);
}

TemporaryFolder::TemporaryFolder() {
  std::string name = (fs::temp_directory_path() / "wendrel-XXXXXX").string();
  if (!mkdtemp(name.data())) {
    const std::error_code error = lastError();
    throw fs::filesystem_error("Cannot create a temporary folder", name, error);
  }
  path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace platform
