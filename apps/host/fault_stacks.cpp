#include "apps/host/fault_stacks.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <new>

// The sanitizers start threads and catch faults in their own ways: ASan gives each thread a stack
// for its fault handler and unmaps whatever stack the thread has as it ends, so that one of ours in
// its place would be unmapped twice.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace app {
namespace {

// Far more than the fault handlers need, a frame of the processor's widest registers included.
constexpr size_t kStackBytes = size_t{64} << 10;

size_t pageBytes() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

// Mapped rather than allocated, since threads start when memory is short too; with a page below
// that faults, should a handler overflow this stack as well.
void* mapStack() {
  void* place = mmap(nullptr, pageBytes() + kStackBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (place == MAP_FAILED) return nullptr;
  mprotect(place, pageBytes(), PROT_NONE);
  return place;
}

void unmapStack(void* place) { munmap(place, pageBytes() + kStackBytes); }

std::byte* usableStack(void* place) { return static_cast<std::byte*>(place) + pageBytes(); }

void useStack(void* place) {
  stack_t stack{};
  stack.ss_sp = usableStack(place);
  stack.ss_size = kStackBytes;
  sigaltstack(&stack, nullptr);
}

// However the thread ends.
void releaseStack(void* place) {
  stack_t none{};
  none.ss_flags = SS_DISABLE;
  sigaltstack(&none, nullptr);
  unmapStack(place);
}

pthread_key_t stackOfThread() {
  static const pthread_key_t key = [] {
    pthread_key_t made{};
    pthread_key_create(&made, releaseStack);
    return made;
  }();
  return key;
}

// Lies in the new thread's stack, until the thread takes it out.
struct Start {
  void* (*routine)(void*);
  void* argument;
};

void* startOnItsStack(void* place) {
  const Start start = *std::launder(reinterpret_cast<Start*>(usableStack(place)));
  useStack(place);
  pthread_setspecific(stackOfThread(), place);
  return start.routine(start.argument);
}

}  // namespace

void giveEachThreadAStackForFaults() {
  if (void* place = mapStack()) useStack(place);
}

}  // namespace app

// Exported from the program, so that the libraries' threads, and those of the C++ library, start
// here too.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*routine)(void*), void* argument) {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  void* place = app::mapStack();
  if (!place) return EAGAIN;
  new (app::usableStack(place)) app::Start{routine, argument};
  app::stackOfThread();
  const int failure = create(thread, attributes, app::startOnItsStack, place);
  if (failure != 0) app::unmapStack(place);
  return failure;
}

#else

namespace app {

void giveEachThreadAStackForFaults() {}

}  // namespace app

#endif
