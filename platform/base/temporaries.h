#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace platform {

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
