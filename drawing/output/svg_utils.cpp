#include "drawing/output/svg_utils.h"

#include <fcntl.h>
#include <glib.h>
#include <linux/close_range.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <utility>
#include <vector>

#include "drawing/graphic/base64.h"
#include "drawing/output/svg_renderer/protocol.h"
#include "platform/base/files.h"
#include "platform/base/library_path.h"
#include "platform/base/number_text.h"
#include "platform/base/signals.h"

// librsvg recurses along every chain of references, and can be made to take any time and memory.
// No look at a document rules that out, so a foreign one is rendered in a process of its own.
namespace SnapshotLib::Utils {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const SvgUtils::Bounds SvgUtils::kBounds{.memoryBytes = RLIM_INFINITY};  // they reserve terabytes
#else
const SvgUtils::Bounds SvgUtils::kBounds{.memoryBytes = std::uintmax_t{2560} << 20};
#endif

}  // namespace SnapshotLib::Utils

namespace SnapshotLib::Utils {
namespace {

using Clock = std::chrono::steady_clock;

std::string rendererPath() {
  static const char kInsideTessaline = 0;
  return platform::libraryHolding(&kInsideTessaline).replace_filename("svg-renderer");
}

struct Confinement {
  pid_t parent;
  rlim_t processorSeconds;
  rlim_t memoryBytes;
};

// What the new processes do until the renderer runs. They are copies of this one, made while
// other threads may hold locks, so they make system calls alone, and pass by the C library's
// wrappers of them, since a sanitizer's may lock; clone's, which only sets up a stack, aside.
namespace child {

long call(long number, auto... arguments) { return syscall(number, arguments...); }

void lowerLimit(int resource, rlim_t most) {
  rlimit limit{};
  call(SYS_prlimit64, 0, resource, nullptr, &limit);
  limit.rlim_cur = std::min(limit.rlim_cur, most);
  call(SYS_prlimit64, 0, resource, &limit, nullptr);
}

void setDefaultAction(int signal) {
  struct {
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    unsigned long mask;
  } action{SIG_DFL, 0, nullptr, 0};
  call(SYS_rt_sigaction, signal, &action, nullptr, sizeof action.mask);
}

// That ends with its parent, and not by a Ctrl+C meant for the parent, which would pass for a
// fault of the picture.
void confine(const Confinement& confinement) {
  call(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL);
  if (call(SYS_getppid) != confinement.parent) call(SYS_exit_group, EXIT_FAILURE);
  call(SYS_setpgid, 0, 0);
  // Signals that this process blocks or ignores, the one of the bound on processor time among
  // them, would not end the renderer.
  const unsigned long none = 0;
  call(SYS_rt_sigprocmask, SIG_SETMASK, &none, nullptr, sizeof none);
  for (const int signal : platform::kFaultSignals) setDefaultAction(signal);
  setDefaultAction(SIGXCPU);
  lowerLimit(RLIMIT_CORE, 0);
  lowerLimit(RLIMIT_CPU, confinement.processorSeconds);
  rlimit processor{};
  call(SYS_prlimit64, 0, RLIMIT_CPU, nullptr, &processor);  // the kernel kills past this
  processor.rlim_max = std::min(processor.rlim_max, processor.rlim_cur + 5);
  call(SYS_prlimit64, 0, RLIMIT_CPU, &processor, nullptr);
  lowerLimit(RLIMIT_DATA, confinement.memoryBytes);
}

// What the process that waits for the renderer reports. The kernel keeps a renderer's status
// for its parent alone, and reaps it unseen for a parent that ignores SIGCHLD, which a caller may
// leave so across exec.
struct Report {
  enum Kind { kNotStarted, kNotRun, kEnded } kind;
  int failure;  // an errno, unless ended
  int waitStatus;
  rusage usage;
};

void tell(int report, Report told) { call(SYS_write, report, &told, sizeof told); }

struct RendererStart {
  char* const* arguments;
  std::array<int, 3> streams;
  int report;
  Confinement confinement;
};

// Runs the renderer with the three ends for its standard streams, or reports why it could not.
int run(void* data) {
  const auto& start = *static_cast<const RendererStart*>(data);
  for (int stream = 0; stream < 3; ++stream) call(SYS_dup3, start.streams[stream], stream, 0);
  call(SYS_close_range, 3, ~0u, CLOSE_RANGE_CLOEXEC);
  confine(start.confinement);
  call(SYS_execve, start.arguments[0], start.arguments, environ);
  tell(start.report, {Report::kNotRun, errno, 0, {}});
  call(SYS_exit_group, 127);
  return 127;
}

// Starts the renderer as its own child, with the default action for SIGCHLD, and reports how it
// ended. This process ends with the thread that started it, and the renderer with this process.
[[noreturn]] void await(RendererStart start) {
  call(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL);
  if (call(SYS_getppid) != start.confinement.parent) call(SYS_exit_group, EXIT_FAILURE);
  call(SYS_setpgid, 0, 0);
  setDefaultAction(SIGCHLD);
  start.confinement.parent = static_cast<pid_t>(call(SYS_getpid));
  // The renderer shares this process's memory until it runs, which spares a copy of it.
  alignas(16) char stack[1 << 16];
  const int renderer = clone(run, stack + sizeof stack, CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
  if (renderer < 0) {
    tell(start.report, {Report::kNotStarted, errno, 0, {}});
    call(SYS_exit_group, EXIT_FAILURE);
  }
  // Copies of this process's files, which would keep pipes of its own open.
  call(SYS_close_range, 0, start.report - 1, 0);
  call(SYS_close_range, start.report + 1, ~0u, 0);
  Report ended{Report::kEnded, 0, 0, {}};
  while (call(SYS_wait4, renderer, &ended.waitStatus, 0, &ended.usage) < 0 && errno == EINTR) {
  }
  tell(start.report, ended);
  call(SYS_exit_group, EXIT_SUCCESS);
  __builtin_unreachable();
}

}  // namespace child

// A descriptor of this process, closed with its holder.
class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Descriptor() { reset(); }

  int get() const { return descriptor_; }
  int release() { return std::exchange(descriptor_, -1); }
  void reset(int descriptor = -1) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = descriptor;
  }

 private:
  int descriptor_;
};

int checked(int result) {
  if (result < 0) throw std::runtime_error(std::strerror(errno));
  return result;
}

// Reading end, then writing end. Neither is a standard stream, which the new process's own would
// replace.
std::array<Descriptor, 2> makePipe() {
  std::array<int, 2> ends{};
  checked(pipe2(ends.data(), O_CLOEXEC));
  std::array<Descriptor, 2> pipe{Descriptor(ends[0]), Descriptor(ends[1])};
  for (Descriptor& end : pipe) {
    if (end.get() <= STDERR_FILENO) end.reset(checked(fcntl(end.get(), F_DUPFD_CLOEXEC, 3)));
  }
  return pipe;
}

struct Started {
  pid_t waiter = -1;
  Descriptor output{};
  Descriptor errors{};
  Descriptor report{};
  int failure = 0;  // an errno, when there is no waiter
};

// The renderer with a process of this one's between them that waits for it. That one has no
// signal for its end, and runs no other program, so the kernel keeps its status for this process
// however it treats SIGCHLD, and no wait for any child takes it.
Started start(char* const* arguments, const Confinement& confinement) {
  auto [output, outputEnd] = makePipe();
  auto [errors, errorsEnd] = makePipe();
  auto [report, reportEnd] = makePipe();
  auto [input, unused] = makePipe();  // empty once the other end is closed
  unused.reset();
  const std::array streams{input.get(), outputEnd.get(), errorsEnd.get()};
  const auto waiter = static_cast<pid_t>(syscall(SYS_clone, 0, nullptr, nullptr, nullptr, 0));
  if (waiter == 0) child::await({arguments, streams, reportEnd.get(), confinement});
  if (waiter < 0) return {.failure = errno};
  return {waiter, std::move(output), std::move(errors), std::move(report)};
}

// What the waiter reported, once it has ended.
std::vector<child::Report> reportsOf(const Started& started) {
  std::vector<child::Report> reports;
  child::Report report{};
  for (ssize_t count; (count = read(started.report.get(), &report, sizeof report)) != 0;) {
    if (count == sizeof report) reports.push_back(report);
    if (count < 0 && errno != EINTR) break;
  }
  int status = 0;
  while (wait4(started.waiter, &status, __WALL, nullptr) < 0 && errno == EINTR) {
  }
  return reports;
}

struct Outcome {
  int waitStatus = 0;
  std::string output;
  std::string errors;
  bool overTime = false;    // ended by this process at the bound on wall time
  bool notStarted = false;  // for the system's bound on processes
  bool statusLost = false;  // the waiter ended without telling, as when it is killed
  double processorSeconds = 0;
};

double seconds(const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; }

// Reads both outputs until they end or the time is up.
void collect(std::array<int, 2> outputs, std::array<std::string*, 2> into, Clock::time_point end,
             bool& overTime) {
  std::array<pollfd, 2> waiting{};
  for (size_t i = 0; i < 2; ++i) waiting[i] = {outputs[i], POLLIN, 0};
  std::array<char, 1 << 16> piece;
  while (waiting[0].fd >= 0 || waiting[1].fd >= 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) {
      overTime = true;
      return;
    }
    if (poll(waiting.data(), waiting.size(), static_cast<int>(std::min<long>(left, INT_MAX))) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::strerror(errno));
    }
    for (size_t i = 0; i < 2; ++i) {
      if (waiting[i].fd < 0 || waiting[i].revents == 0) continue;
      const ssize_t count = read(waiting[i].fd, piece.data(), piece.size());
      if (count > 0) {
        into[i]->append(piece.data(), static_cast<size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        waiting[i].fd = -1;
      }
    }
  }
}

// Why the renderer did not start: an errno, or 0 when it ran.
int startFailure(const Started& started, const std::vector<child::Report>& reports) {
  if (started.failure) return started.failure;
  for (const child::Report& report : reports) {
    if (report.kind != child::Report::kEnded) return report.failure;
  }
  return 0;
}

void collect(Started& started, Clock::time_point end, Outcome& outcome) {
  try {
    collect({started.output.get(), started.errors.get()}, {&outcome.output, &outcome.errors}, end,
            outcome.overTime);
  } catch (...) {
    outcome.overTime = true;
  }
  started.output.reset();
  started.errors.reset();
  if (outcome.overTime) kill(started.waiter, SIGKILL);  // and so the renderer
}

Outcome runConfined(std::vector<std::string> words, const SvgUtils::Bounds& bounds) {
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  const Confinement confinement{getpid(), static_cast<rlim_t>(std::ceil(bounds.processorSeconds)),
                                static_cast<rlim_t>(bounds.memoryBytes)};
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(bounds.wallSeconds));
  Started started = start(arguments.data(), confinement);
  Outcome outcome;
  if (!started.failure) collect(started, end, outcome);
  const std::vector<child::Report> reports =
      started.failure ? std::vector<child::Report>{} : reportsOf(started);
  if (const int failure = startFailure(started, reports)) {
    if (failure != EAGAIN) {
      throw std::runtime_error("Cannot start the SVG renderer " + words[0] + ": " +
                               std::strerror(failure));
    }
    outcome.notStarted = true;
    return outcome;
  }
  outcome.statusLost = reports.empty();
  if (!reports.empty()) {
    outcome.waitStatus = reports.back().waitStatus;
    const rusage& usage = reports.back().usage;
    outcome.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  }
  outcome.errors = g_strstrip(outcome.errors.data());
  return outcome;
}

bool exitedWith(const Outcome& outcome, int status) {
  return WIFEXITED(outcome.waitStatus) && WEXITSTATUS(outcome.waitStatus) == status;
}

// Why the renderer gave no picture, and whether that is the picture's doing.
std::pair<std::string, bool> reasonOf(const Outcome& failure, const SvgUtils::Bounds& bounds) {
  const int status = failure.waitStatus;
  if (failure.notStarted) {
    return {"the SVG renderer could not be started, as the system allows no more processes", false};
  }
  if (failure.overTime) {
    return {"the SVG renderer did not end within " +
                platform::formatShortestFixed(bounds.wallSeconds) + " s",
            false};
  }
  if (failure.statusLost) return {"how the SVG renderer ended could not be learnt", false};
  if (exitedWith(failure, kRendererEndedFromOutside)) {
    return {"the SVG renderer was ended from outside, by " + failure.errors, false};
  }
  if (exitedWith(failure, kRendererHasNoThread)) {
    return {"the SVG renderer could not start a thread", false};
  }
  if (exitedWith(failure, kRendererHasNoMemory)) {
    if (leastMemoryLimit() < bounds.memoryBytes) {
      return {"there is not enough memory for the SVG renderer", false};
    }
    return {"there is not enough memory for it within the " +
                std::to_string(bounds.memoryBytes >> 20) + " MiB that the SVG renderer may have",
            true};
  }
  if (WIFEXITED(status)) return {failure.errors, true};
  const int signal = WTERMSIG(status);
  if (signal == SIGXCPU || failure.processorSeconds >= bounds.processorSeconds) {
    return {"it takes too long to render", true};
  }
  if (!isRenderersOwnEnd(signal)) {
    return {"the SVG renderer was ended from outside, by " + platform::signalName(signal), false};
  }
  return {"it is nested too deeply or too large for the SVG renderer", true};
}

// The renderer's output: the PNG file's Base64 text, then a line for each thing left out.
SvgUtils::Rendering toRendering(std::string_view output) {
  const size_t end = std::min(output.find('\n'), output.size());
  SvgUtils::Rendering rendering{
      Drawing::base64Decode(output.substr(0, end)), std::nullopt, true, {}};
  for (size_t at = end + 1; at < output.size();) {
    const size_t next = std::min(output.find('\n', at), output.size());
    rendering.leftOut.emplace_back(output.substr(at, next - at));
    at = next + 1;
  }
  return rendering;
}

}  // namespace

void SvgUtils::SvgToRaster(const std::filesystem::path& svgPath,
                           const std::filesystem::path& outPath,
                           const std::filesystem::path& fontPath, double width, double height,
                           double dpi) {
  const Rendering rendering = render(svgPath, fontPath, width, height, dpi);
  if (!rendering.defect) platform::writeFile(outPath, rendering.png);
}

SvgUtils::Rendering SvgUtils::render(const std::filesystem::path& svgPath,
                                     const std::filesystem::path& fontPath, double width,
                                     double height, double dpi, const Bounds& bounds) {
  const auto text = platform::formatShortestFixed;
  const Outcome outcome = runConfined(
      {rendererPath(), svgPath, fontPath, text(width), text(height), text(dpi)}, bounds);
  const bool ended = !outcome.notStarted && !outcome.statusLost && !outcome.overTime;
  if (ended && outcome.waitStatus == 0) return toRendering(outcome.output);
  if (ended && exitedWith(outcome, kRendererHasNoCanvas)) {
    throw std::runtime_error(outcome.errors);
  }
  auto [reason, isTheSources] = reasonOf(outcome, bounds);
  return {{}, std::move(reason), isTheSources, {}};
}

}  // namespace SnapshotLib::Utils
