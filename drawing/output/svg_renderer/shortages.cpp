/*
 * Defines pthread_create and the allocation functions under their usual names, so that calls bound
 * to those names come here first. They pass the work on to the C library and note failures in two
 * atomics, from which the exit status is chosen.
 */
#include "drawing/output/svg_renderer/shortages.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "drawing/output/svg_renderer/protocol.h"

namespace SnapshotLib::SvgRenderer {
namespace {

std::atomic<std::uint64_t> failures{0};
std::atomic<bool> threadFailed{false};
// The count is read in a signal handler, where an atomic that took a lock could wait for the very
// thread it interrupted.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

}  // namespace

std::uint64_t failedAllocations() { return failures.load(std::memory_order_relaxed); }

int threadShortageStatus() { return threadFailed ? Utils::kRendererHasNoThread : 0; }

int shortageStatus() {
  if (const int status = threadShortageStatus()) return status;
  return failedAllocations() != 0 ? Utils::kRendererHasNoMemory : 0;
}

}  // namespace SnapshotLib::SvgRenderer

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*routine)(void*), void* argument) {
  // RTLD_NEXT finds the next definition after this one; a plain call by name would come straight
  // back here.
  static auto* const real =
      reinterpret_cast<decltype(&pthread_create)>(dlsym(RTLD_NEXT, "pthread_create"));
  const int failure = real(thread, attributes, routine, argument);
  if (failure != 0) SnapshotLib::SvgRenderer::threadFailed = true;
  return failure;
}

// The sanitizers allocate by their own means, which these would pass by.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

// A request for nothing may give nothing.
void* noted(void* allocation, bool asked) {
  if (!allocation && asked)
    SnapshotLib::SvgRenderer::failures.fetch_add(1, std::memory_order_relaxed);
  return allocation;
}

}  // namespace

extern "C" {

// glibc's own entry points, which the functions below need so as not to call themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* allocation, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) { return noted(__libc_malloc(size), size != 0); }

void* calloc(std::size_t count, std::size_t size) {
  return noted(__libc_calloc(count, size), count != 0 && size != 0);
}

// Resizing to 0 may free the block and give null, which is no shortage.
void* realloc(void* allocation, std::size_t size) {
  return noted(__libc_realloc(allocation, size), size != 0);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return noted(__libc_memalign(alignment, size), size != 0);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** allocation, std::size_t alignment, std::size_t size) {
  // 24 is a multiple of an 8-byte pointer, but 24 & 23 is 16, so it is refused as no power of two.
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  // A failure is already noted in memalign, so noting it here would count it twice.
  void* made = memalign(alignment, size);
  if (!made) return ENOMEM;
  *allocation = made;
  return 0;
}

}  // extern "C"

#endif
