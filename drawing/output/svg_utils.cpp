#include "drawing/output/svg_utils.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include "drawing/graphic/base64.h"
#include "drawing/output/svg_renderer.h"
#include "platform/base/files.h"
#include "platform/base/library_path.h"
#include "platform/base/number_text.h"
#include "platform/pdf/handles.h"

// librsvg recurses along every chain of references, and can be made to take any time and memory.
// No look at a document rules that out, so a foreign one is rendered in a process of its own.
namespace SnapshotLib::Utils {
namespace {

constexpr rlim_t kProcessorSeconds = 60;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr rlim_t kMemoryBytes = RLIM_INFINITY;  // The sanitizers reserve terabytes.
#else
constexpr rlim_t kMemoryBytes = rlim_t{4} << 30;
#endif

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

// Runs in the new process. That ends with its parent, and not by a Ctrl+C meant for the parent,
// which would pass for a fault of the picture.
void confine(void* parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != *static_cast<pid_t*>(parent)) _exit(EXIT_FAILURE);
  setpgid(0, 0);
  lowerLimit(RLIMIT_CORE, 0);
  lowerLimit(RLIMIT_CPU, kProcessorSeconds);
  lowerLimit(RLIMIT_DATA, kMemoryBytes);
}

struct Outcome {
  int waitStatus;
  std::string output;
  std::string errors;
};

Outcome runConfined(std::vector<std::string> words) {
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t parent = getpid();
  char* output = nullptr;
  char* errors = nullptr;
  int status = 0;
  GError* error = nullptr;
  if (!g_spawn_sync(nullptr, arguments.data(), nullptr, G_SPAWN_DEFAULT, confine, &parent, &output,
                    &errors, &status, &error)) {
    throw std::runtime_error(platform::Handle<GError, g_error_free>(error)->message);
  }
  const platform::Handle<char, g_free> ownedOutput(output), ownedErrors(errors);
  return {status, output, g_strstrip(errors)};
}

std::string reasonOf(const Outcome& failure) {
  if (WIFEXITED(failure.waitStatus)) return failure.errors;
  if (WTERMSIG(failure.waitStatus) == SIGXCPU) return "it takes too long to render";
  return "it is nested too deeply or too large for the SVG renderer";
}

// The renderer's output: the PNG file's Base64 text, then a line for each thing left out.
SvgUtils::Rendering toRendering(std::string_view output) {
  const size_t end = std::min(output.find('\n'), output.size());
  SvgUtils::Rendering rendering{Drawing::base64Decode(output.substr(0, end)), std::nullopt, {}};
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
                                     double height, double dpi) {
  const auto text = platform::formatShortestFixed;
  const Outcome outcome =
      runConfined({rendererPath(), svgPath, fontPath, text(width), text(height), text(dpi)});
  if (outcome.waitStatus == 0) return toRendering(outcome.output);
  if (WIFEXITED(outcome.waitStatus) && WEXITSTATUS(outcome.waitStatus) == kRendererHasNoCanvas) {
    throw std::runtime_error(outcome.errors);
  }
  return {{}, reasonOf(outcome), {}};
}

}  // namespace SnapshotLib::Utils
