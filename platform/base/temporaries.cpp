#include "platform/base/temporaries.h"

#include <stdlib.h>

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

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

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
