#include "apps/host/signals.h"

#include <semaphore.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/base/files.h"

namespace app {
namespace {

// The first signal to come is the one that ends the process.
std::atomic<int> receivedSignal;
std::atomic<pid_t> cleanupThread;
sem_t signalCame;

pid_t currentThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// A handler may neither lock nor allocate, so a thread does the work. Blocking the signals for
// sigwait would also block them in the viewers that the add-in starts.
void noteSignal(int number) {
  int none = 0;
  receivedSignal.compare_exchange_strong(none, number);
  sem_post(&signalCame);
}

// Another process that sends a fault signal asks for the end, as kill does: the thread that it
// lands on can go on.
bool isRequest(const siginfo_t& info) { return info.si_code <= 0 && info.si_pid != getpid(); }

// A thread that faulted, or that abort() ends, waits for the end, since it would go on into the
// fault. Should the cleanup wait for what that thread holds, the alarm ends the process.
void noteFault(int number, siginfo_t* info, void*) {
  if (currentThread() == cleanupThread) {
    // The kernel's own, for an instruction of the cleanup: what it has not removed stays, and the
    // fault ends the process.
    if (info->si_code > 0) return static_cast<void>(std::signal(number, SIG_DFL));
    return noteSignal(number);
  }
  noteSignal(number);
  if (isRequest(*info)) return;
  alarm(5);
  while (true) pause();
}

void endOnSignal() {
  cleanupThread = currentThread();
  while (sem_wait(&signalCame) != 0) continue;
  platform::abandonTemporaries();
  const int number = receivedSignal;
  std::signal(number, SIG_DFL);
  std::raise(number);
}

// A run that ends of itself while the cleanup is at work leaves the end to that, so that the
// process ends with the signal's status rather than with its own.
void awaitSignalEnd() {
  while (receivedSignal != 0) pause();
}

}  // namespace

void handleSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  sem_init(&signalCame, 0, 0);
  std::thread(endOnSignal).detach();
  std::atexit(awaitSignalEnd);
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    // What the caller ignores, as nohup does, stays ignored.
    if (std::signal(number, noteSignal) == SIG_IGN) std::signal(number, SIG_IGN);
  }
  // As abort() and GLib's fatal errors raise them, and a library that runs out of memory without
  // noticing. A failure to start a thread is one of those, and so is a null pointer that a font
  // library takes for memory.
  struct sigaction fault {};
  fault.sa_sigaction = noteFault;
  fault.sa_flags = SA_SIGINFO;
  sigemptyset(&fault.sa_mask);
  for (const int number : {SIGABRT, SIGTRAP, SIGSEGV, SIGBUS}) sigaction(number, &fault, nullptr);
}

}  // namespace app
