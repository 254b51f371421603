#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Use these for wide paths: std::filesystem's own conversion depends on the locale.
std::filesystem::path toPath(std::wstring_view wide);
std::wstring toWidePath(const std::filesystem::path& path);

// The bytes of a file, or nothing when it cannot be read; errno then tells why.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Creates or replaces a file in one step: afterwards the name holds all of the bytes or what it
// held before. Links are followed, and a file keeps its permissions and, where that is allowed, its
// owner and group. Throws std::runtime_error with the path and the reason.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// writeFile for content that is too large to copy into one string. `produce` must not throw.
void streamFile(const std::filesystem::path& path,
                const std::function<void(std::ostream&)>& produce);

// The error that those two throw.
std::runtime_error writeError(const std::filesystem::path& path, const std::string& reason);

// A file or folder that is removed with its content, on destruction or by abandonTemporaries.
class Temporary {
 public:
  // `create` makes it and returns its path, or an empty one when it has made nothing.
  explicit Temporary(const std::function<std::filesystem::path()>& create);
  ~Temporary();
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Keeps temporaries for good once the caller has told of them: each that listFiles names in a whole
// line at once, the others when the telling ends. Should the process abandon its temporaries
// before, those not yet told of go with the rest.
class KeptWhileTold {
 public:
  explicit KeptWhileTold(std::span<const Temporary* const> temporaries);
  ~KeptWhileTold();
  KeptWhileTold(const KeptWhileTold&) = delete;
  KeptWhileTold& operator=(const KeptWhileTold&) = delete;

 private:
  std::vector<std::filesystem::path> paths_;
};

// Writes the paths to the descriptor, one a line, and waits as long as the reader takes, but never
// inside a write: what the reader has got is known when the process abandons its temporaries, also
// if it then ends in the midst of the lines. A line of no more than PIPE_BUF bytes reaches a pipe
// whole or not at all. Returns 0, or the errno of the write that failed.
int listFiles(int descriptor, std::span<const std::string> paths);

// For a process that is about to end without unwinding: removes the temporaries of all threads,
// the drafts of writeFile among them. A thread that then makes or destroys one waits for ever.
void abandonTemporaries();

// A new folder in the system's temporary folder that only this user can enter. Throws
// std::filesystem::filesystem_error when it cannot be made.
class TemporaryFolder : public Temporary {
 public:
  TemporaryFolder();

  std::filesystem::path operator/(const std::filesystem::path& name) const { return path() / name; }
};

}  // namespace platform
