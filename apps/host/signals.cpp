#include "apps/host/signals.h"

#include <semaphore.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/base/signals.h"
#include "platform/base/temporaries.h"

namespace app {
namespace {

// The first signal to come is the one that ends the process.
std::atomic<int> receivedSignal;
std::atomic<pid_t> cleanupThread;
sem_t signalCame;
// The alarm that ends a process whose cleanup is stuck, once it is set, and whether the caller
// ignores an alarm of its own.
std::atomic<bool> isAlarmSet;
bool isAlarmIgnored = false;

constexpr unsigned kLongestCleanup = 5;  // seconds

pid_t currentThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

void setAlarm() {
  isAlarmSet = true;
  alarm(kLongestCleanup);
}

// A handler may neither lock nor allocate, so a thread does the work. Blocking the signals for
// sigwait would also block them in the viewers that the add-in starts.
void noteSignal(int number) {
  int none = 0;
  receivedSignal.compare_exchange_strong(none, number);
  sem_post(&signalCame);
}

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
  // Another process that sends a fault signal asks for the end, as kill does: the thread that it
  // lands on can go on.
  if (platform::isSentByAnother(*info)) return;
  setAlarm();
  while (true) pause();
}

// Where the cleanup is stuck, the signal that asked for the end ends the process, by default and
// with its status, also on a thread in its handler, which blocks it. Should it not, the alarm does.
void endWithoutCleanup(int alarm) {
  for (const int number : {receivedSignal.load(), alarm}) {
    std::signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(number);
  }
}

// The alarm that this process sets comes from the kernel, as no other process can send one. Before
// it is set, such an alarm is a timer that the caller left.
void noteAlarm(int number, siginfo_t* info, void*) {
  if (info->si_code == SI_KERNEL && isAlarmSet) return endWithoutCleanup(number);
  if (!isAlarmIgnored) noteSignal(number);
}

void endOnSignal() {
  cleanupThread = currentThread();
  while (sem_wait(&signalCame) != 0) continue;
  setAlarm();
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

// Those that by default end nothing, and those that no handler can catch.
bool endsTheProcess(int number) {
  for (const int other : {SIGCHLD, SIGCONT, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGURG, SIGWINCH,
                          SIGKILL, SIGPIPE, SIGXFSZ}) {
    if (number == other) return false;
  }
  // Between the standard and the real-time signals lie those that the C library keeps to itself.
  return number <= SIGSYS || number >= SIGRTMIN;
}

void handle(int number, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | flags;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
}

bool isIgnored(int number) {
  struct sigaction now {};
  return sigaction(number, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
         now.sa_handler == SIG_IGN;
}

// At its hard limit on processor time the kernel kills the process, and where the soft limit is the
// same, that comes in place of XCPU. A soft limit a second below lets XCPU come first and leaves
// that second for the end; the programs that the run starts inherit it. Under a hard limit of a
// second or less, that soft limit would be 0, at which XCPU comes at once, before the run has done
// anything, and it would end runs that fit.
void warnBeforeTheEndOfProcessorTime() {
  rlimit processor{};
  if (getrlimit(RLIMIT_CPU, &processor) != 0 || processor.rlim_max == RLIM_INFINITY ||
      processor.rlim_max < 2)
    return;
  processor.rlim_cur = std::min(processor.rlim_cur, processor.rlim_max - 1);
  setrlimit(RLIMIT_CPU, &processor);
}

}  // namespace

void handleSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  sem_init(&signalCame, 0, 0);
  std::atexit(awaitSignalEnd);
  // A caller may leave signals blocked, and the threads and programs that the run starts inherit
  // that. A handled signal would then wait for ever, and so would the alarm of a stuck cleanup and
  // a picture's time limit, which a signal enforces too.
  sigset_t handled;
  sigemptyset(&handled);
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (!endsTheProcess(number)) continue;
    sigaddset(&handled, number);
    // What the caller ignores, as nohup does, stays ignored. The alarm that ends a stuck cleanup
    // needs its handler all the same.
    // abort() and GLib's fatal errors raise fault signals, and so does a library that runs out of
    // memory without noticing, fails to start a thread or takes a null pointer for memory.
    if (platform::isFaultSignal(number)) {
      handle(number, noteFault, SA_ONSTACK);
    } else if (number == SIGALRM) {
      isAlarmIgnored = isIgnored(number);
      handle(number, noteAlarm, SA_RESTART);
    } else if (!isIgnored(number)) {
      handle(
          number, [](int number, siginfo_t*, void*) { noteSignal(number); }, SA_RESTART);
    }
  }
  pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
  warnBeforeTheEndOfProcessorTime();
  std::thread(endOnSignal).detach();
}

}  // namespace app
