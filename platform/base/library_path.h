#pragma once

#include <dlfcn.h>

#include <filesystem>

namespace platform {

// The file of the shared library to which a static object belongs.
inline std::filesystem::path libraryHolding(const void* object) {
  Dl_info library{};
  dladdr(object, &library);
  return std::filesystem::absolute(library.dli_fname).lexically_normal();
}

}  // namespace platform
