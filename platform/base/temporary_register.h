#pragma once

#include <filesystem>
#include <mutex>
#include <set>

namespace platform {

// What the temporaries of all threads share. Whoever changes what a temporary's path names, or
// tells of one, holds the lock, so that abandonTemporaries sees each file as it is.
struct TemporaryRegister {
  std::mutex mutex;
  // A draft comes before its folder, so that it cannot be renamed while that is being emptied.
  std::set<std::filesystem::path, std::greater<>> paths;
  // Those of `paths` that stay once they are told of.
  std::set<std::filesystem::path> told;

  // Never destroyed, since a signal may come while the process exits; and made in place, so that
  // a signal that comes once memory has run out finds it all the same.
  static TemporaryRegister& instance();

  // Under the lock: the path stays for good if it was to stay once told of.
  void keepTold(const std::filesystem::path& path);
};

}  // namespace platform
