#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <span>

namespace platform {

// A write of listFiles that is under way. It is made outside the register's lock, since it may
// wait for a reader for ever; the count that it returns tells which of its lines are whole.
struct ListingWrite {
  pid_t thread;
  std::span<const std::filesystem::path> paths;
  std::span<const size_t> lineEnds;  // bytes from the listing's start, one for each path
  size_t written;                    // bytes before this write
  std::atomic<bool> isUnderWay = true;
  std::atomic<ssize_t> count = 0;  // once it is no longer under way
};

// What the temporaries of all threads share. Whoever changes what a temporary's path names, or
// tells of one, holds the lock, so that abandonTemporaries sees each file as it is; only the write
// that tells is made outside it, and `listing` shows it meanwhile.
struct TemporaryRegister {
  std::mutex mutex;
  // A draft comes before its folder, so that it cannot be renamed while that is being emptied.
  std::set<std::filesystem::path, std::greater<>> paths;
  // Those of `paths` that stay once they are told of.
  std::set<std::filesystem::path> told;
  // Set and cleared under the lock.
  ListingWrite* listing = nullptr;

  // Never destroyed, since a signal may come while the process exits; and made in place, so that
  // a signal that comes once memory has run out finds it all the same.
  static TemporaryRegister& instance();

  // Under the lock: the path stays for good if it was to stay once told of.
  void keepTold(const std::filesystem::path& path);
  // Under the lock, for a process about to end: interrupts the listing's write, waits until it has
  // returned and keeps the files that its whole lines name. The write can then not be repeated.
  void endListing();
};

}  // namespace platform
