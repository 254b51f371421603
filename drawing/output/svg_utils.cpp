#include "drawing/output/svg_utils.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <vector>

#include "drawing/graphic/base64.h"
#include "drawing/output/svg_renderer/protocol.h"
#include "platform/base/files.h"
#include "platform/base/library_path.h"
#include "platform/base/number_text.h"
#include "platform/base/signals.h"
#include "platform/pdf/handles.h"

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

void lowerLimit(int resource, rlim_t most) {
  rlimit limit{};
  getrlimit(resource, &limit);
  limit.rlim_cur = std::min(limit.rlim_cur, most);
  setrlimit(resource, &limit);
}

struct Confinement {
  pid_t parent;
  rlim_t processorSeconds;
  rlim_t memoryBytes;
};

// Runs in the new process. That ends with its parent, and not by a Ctrl+C meant for the parent,
// which would pass for a fault of the picture.
void confine(void* data) {
  const auto& confinement = *static_cast<const Confinement*>(data);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != confinement.parent) _exit(EXIT_FAILURE);
  setpgid(0, 0);
  // Signals that this process blocks or ignores, the one of the bound on processor time among
  // them, would not end the renderer.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (const int signal : platform::kFaultSignals) std::signal(signal, SIG_DFL);
  std::signal(SIGXCPU, SIG_DFL);
  lowerLimit(RLIMIT_CORE, 0);
  lowerLimit(RLIMIT_CPU, confinement.processorSeconds);
  rlimit processor{};
  getrlimit(RLIMIT_CPU, &processor);  // the kernel kills past this
  processor.rlim_max = std::min(processor.rlim_max, processor.rlim_cur + 5);
  setrlimit(RLIMIT_CPU, &processor);
  lowerLimit(RLIMIT_DATA, confinement.memoryBytes);
}

struct Outcome {
  int waitStatus = 0;
  std::string output;
  std::string errors;
  bool overTime = false;  // ended by this process at the bound on wall time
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

Outcome runConfined(std::vector<std::string> words, const SvgUtils::Bounds& bounds) {
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  Confinement confinement{getpid(), static_cast<rlim_t>(std::ceil(bounds.processorSeconds)),
                          static_cast<rlim_t>(bounds.memoryBytes)};
  GPid child = 0;
  int output = -1, errors = -1;
  GError* error = nullptr;
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(bounds.wallSeconds));
  if (!g_spawn_async_with_pipes(nullptr, arguments.data(), nullptr,
                                GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_CLOEXEC_PIPES),
                                confine, &confinement, &child, nullptr, &output, &errors, &error)) {
    throw std::runtime_error(platform::Handle<GError, g_error_free>(error)->message);
  }
  Outcome outcome;
  try {
    collect({output, errors}, {&outcome.output, &outcome.errors}, end, outcome.overTime);
  } catch (...) {
    outcome.overTime = true;
  }
  close(output);
  close(errors);
  if (outcome.overTime) kill(child, SIGKILL);
  rusage usage{};
  while (wait4(child, &outcome.waitStatus, 0, &usage) < 0 && errno == EINTR) {
  }
  outcome.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  outcome.errors = g_strstrip(outcome.errors.data());
  return outcome;
}

bool says(const Outcome& outcome, std::string_view words) {
  return outcome.errors.find(words) != std::string::npos;
}

// Why the renderer gave no picture, and whether that is the picture's doing.
std::pair<std::string, bool> reasonOf(const Outcome& failure, const SvgUtils::Bounds& bounds) {
  const int status = failure.waitStatus;
  if (failure.overTime) {
    return {"the SVG renderer did not end within " +
                platform::formatShortestFixed(bounds.wallSeconds) + " s",
            false};
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kRendererEndedFromOutside) {
    return {"the SVG renderer was ended from outside, by " + failure.errors, false};
  }
  // GLib says the first; librsvg's own pool of threads, which a blur starts, the second, then
  // ends by a fault.
  if (says(failure, "creating thread") || says(failure, "ThreadPoolBuildError")) {
    return {"the SVG renderer could not start a thread", false};
  }
  if (says(failure, "memory allocation of") || says(failure, "failed to allocate") ||
      says(failure, "std::bad_alloc")) {
    if (leastMemoryLimit() < bounds.memoryBytes) {
      return {"there is not enough memory for the SVG renderer", false};
    }
    return {"it takes more than the " + std::to_string(bounds.memoryBytes >> 20) +
                " MiB of memory that the SVG renderer may have",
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
  if (outcome.waitStatus == 0 && !outcome.overTime) return toRendering(outcome.output);
  if (!outcome.overTime && WIFEXITED(outcome.waitStatus) &&
      WEXITSTATUS(outcome.waitStatus) == kRendererHasNoCanvas) {
    throw std::runtime_error(outcome.errors);
  }
  auto [reason, isTheSources] = reasonOf(outcome, bounds);
  return {{}, std::move(reason), isTheSources, {}};
}

}  // namespace SnapshotLib::Utils
