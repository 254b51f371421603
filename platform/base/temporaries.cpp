#include "platform/base/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <new>
#include <system_error>

#include "platform/base/temporary_register.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path createPrivateFolder() {
  std::string name = (fs::temp_directory_path() / "wendrel-XXXXXX").string();
  if (mkdtemp(name.data())) return name;
  const std::error_code error(errno, std::generic_category());
  throw fs::filesystem_error("Cannot create a temporary folder", name, error);
}

// Deeper than any folder that the run makes; each level holds a descriptor and a buffer.
constexpr int kDeepestRemoval = 32;

bool isDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool removeEntry(int folder, const char* name, int depth);

// One pass over the folder's entries; whether it removed any, in which case the reading may have
// passed over others.
bool removeEntriesOf(int folder, int depth) {
  alignas(dirent64) char entries[2048];
  bool removed = false;
  for (ssize_t size; (size = getdents64(folder, entries, sizeof entries)) > 0;) {
    for (ssize_t at = 0; at < size;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      if (isDotOrDotDot(entry->d_name)) continue;
      removed = removeEntry(folder, entry->d_name, depth + 1) || removed;
    }
  }
  return removed;
}

// Whether it removed the entry: a folder with what it holds, depth first. Nothing here allocates,
// unlike opendir or std::filesystem::remove_all, so that it works when memory has run out.
bool removeEntry(int folder, const char* name, int depth) {
  if (unlinkat(folder, name, 0) == 0) return true;
  if (errno != EISDIR || depth > kDeepestRemoval) return false;
  const int inner = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (inner < 0) return false;
  while (removeEntriesOf(inner, depth) && lseek(inner, 0, SEEK_SET) == 0) continue;
  close(inner);
  return unlinkat(folder, name, AT_REMOVEDIR) == 0;
}

void removeQuietly(const fs::path& path) { removeEntry(AT_FDCWD, path.c_str(), 0); }

}  // namespace

TemporaryRegister& TemporaryRegister::instance() {
  alignas(TemporaryRegister) static std::byte place[sizeof(TemporaryRegister)];
  static auto* const all = new (place) TemporaryRegister;
  return *all;
}

void TemporaryRegister::keepTold(const fs::path& path) {
  const auto found = told.find(path);
  if (found == told.end()) return;
  told.erase(found);
  paths.erase(path);
}

Temporary::Temporary(const std::function<fs::path()>& create) {
  auto& all = TemporaryRegister::instance();
  const std::lock_guard lock(all.mutex);
  path_ = create();
  if (!path_.empty()) all.paths.insert(path_);
}

Temporary::~Temporary() {
  auto& all = TemporaryRegister::instance();
  const std::lock_guard lock(all.mutex);
  if (all.paths.erase(path_) > 0) removeQuietly(path_);
}

KeptWhileTold::KeptWhileTold(std::span<const Temporary* const> kept) {
  auto& all = TemporaryRegister::instance();
  const std::lock_guard lock(all.mutex);
  for (const Temporary* temporary : kept) {
    if (!all.paths.contains(temporary->path())) continue;
    paths_.push_back(temporary->path());
    all.told.insert(temporary->path());
  }
}

KeptWhileTold::~KeptWhileTold() {
  auto& all = TemporaryRegister::instance();
  const std::lock_guard lock(all.mutex);
  for (const fs::path& path : paths_) all.keepTold(path);
}

void abandonTemporaries() {
  auto& all = TemporaryRegister::instance();
  all.mutex.lock();
  all.endListing();
  for (const fs::path& path : all.paths) removeQuietly(path);
}

TemporaryFolder::TemporaryFolder() : Temporary(createPrivateFolder) {}

}  // namespace platform
