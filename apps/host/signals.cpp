#include "apps/host/signals.h"

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "platform/base/files.h"

namespace app {
namespace {

std::atomic<int> receivedSignal;
sem_t signalCame;

// A handler may neither lock nor allocate, so a thread does the work. Blocking the signals for
// sigwait would also block them in the viewers that the add-in starts.
void noteSignal(int number) {
  receivedSignal = number;
  sem_post(&signalCame);
}

// The thread that faulted waits for the end, since it would go on into the fault. Should the
// cleanup wait for what that thread holds, the alarm ends the process.
void noteFault(int number) {
  noteSignal(number);
  alarm(5);
  while (true) pause();
}

void endOnSignal() {
  while (sem_wait(&signalCame) != 0) continue;
  platform::abandonTemporaries();
  const int number = receivedSignal;
  std::signal(number, SIG_DFL);
  std::raise(number);
}

}  // namespace

void handleSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  sem_init(&signalCame, 0, 0);
  std::thread(endOnSignal).detach();
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    // What the caller ignores, as nohup does, stays ignored.
    if (std::signal(number, noteSignal) == SIG_IGN) std::signal(number, SIG_IGN);
  }
  // As abort() and GLib's fatal errors raise them, and a library that runs out of memory without
  // noticing. A failure to start a thread is one of those, and so is a null pointer that a font
  // library takes for memory.
  for (const int number : {SIGABRT, SIGTRAP, SIGSEGV, SIGBUS}) std::signal(number, noteFault);
}

}  // namespace app
