#include "apps/host/signals.h"

#include <semaphore.h>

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
}

}  // namespace app
