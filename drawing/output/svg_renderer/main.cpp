// svg-renderer SVG FONT WIDTH HEIGHT DPI: see protocol.h.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "drawing/graphic/base64.h"
#include "drawing/output/canvas.h"
#include "drawing/output/svg_renderer/inflation.h"
#include "drawing/output/svg_renderer/left_out.h"
#include "drawing/output/svg_renderer/protocol.h"
#include "drawing/output/svg_renderer/shortages.h"
#include "drawing/output/svg_renderer/stylesheets.h"
#include "platform/base/bounded_reading.h"
#include "platform/base/number_text.h"
#include "platform/base/signals.h"

namespace SnapshotLib::SvgRenderer {
namespace {

using platform::kLargestPictureBytes;

// The XML parser holds no more than this much of the text at once, and reports more as a syntax
// error. It lets go of what it has read at a short element; long ones, such as photographs, that
// come one after another fill it.
constexpr size_t kLargestHeldBytes = 10'000'000;
constexpr const char* kSizeHint =
    "its XML reader holds at most 10 MB at once, and the long elements in it, such as "
    "photographs, may fill that when they follow one another. ";

int fail(const std::string& reason, int status = EXIT_FAILURE) {
  std::cerr << reason << '\n';
  return status;
}

// The file's bytes, read from the open file up to one byte past the bound, so that a file that
// grows meanwhile is refused. A FIFO or a device could make the reading wait for ever.
std::string readPicture(const char* path) {
  platform::RegularFile file(path);
  std::string bytes;
  if (!file.read(bytes, kLargestPictureBytes + 1)) throw std::runtime_error(*file.failure());
  if (bytes.size() <= kLargestPictureBytes) return bytes;
  throw std::runtime_error("it has more than the " +
                           std::to_string(platform::kLargestPictureMebibytes) +
                           " MiB that a picture may have");
}

int render(const char* path, Utils::Canvas& canvas, double dpi) {
  std::string svg;
  try {
    svg = readPicture(path);
  } catch (const std::runtime_error& error) {
    return fail(error.what());
  }
  StylesheetHint hint;
  const auto look = [&](std::string_view piece) { hint.look(piece); };
  if (const auto excess = findInflationExcess(svg, look)) return fail(*excess);
  if (!isCompressed(svg)) hint.look(svg);
  LeftOutCollector collector;
  if (hint.found()) collector.nameStylesheets(outsideStylesheetsIn(svg));
  std::optional<std::string> error;
  collector.collectDuring([&] { error = canvas.paint(svg, Utils::SvgSource::Foreign); });
  if (error && failedAllocations() != 0) return Utils::kRendererHasNoMemory;
  if (error) {
    const std::string text = textOf(svg);
    return fail(withShortNames(text.size() > kLargestHeldBytes ? kSizeHint + *error : *error));
  }
  if (collector.lacksFilterImage()) {
    collector.collectDuring([&] { showAsImages(filterImagesIn(textOf(svg)), dpi); });
  }
  std::cout << Drawing::base64Encode(canvas.toPng());
  for (const std::string& line : collector.lines()) std::cout << '\n' << line;
  std::cout << std::flush;
  return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
}

// One of the renderer's own ends that another process sends is told apart from the renderer's own
// doing. A library that gives up for want of a thread or memory ends the renderer with the status
// for that. The same signal, raised again, ends a renderer that sent it itself or met its fault.
void endBy(int signal, siginfo_t* sender, void*) {
  if (platform::isSentByAnother(*sender)) {
    const auto say = [](std::string_view text) {
      static_cast<void>(write(STDERR_FILENO, text.data(), text.size()));
    };
    say("SIG");
    say(platform::signalAbbreviation(signal));
    _exit(Utils::kRendererEndedFromOutside);
  }
  if (const int status = platform::isFaultSignal(signal) ? shortageStatus() : 0) _exit(status);
  raise(signal);  // by the default action, restored when this was called
}

void tellEndsFromOutside() {
  struct sigaction action {};
  action.sa_sigaction = endBy;
  action.sa_flags = SA_SIGINFO | SA_RESETHAND;
  for (const int signal : platform::kFaultSignals) sigaction(signal, &action, nullptr);
  sigaction(SIGXCPU, &action, nullptr);
}

}  // namespace
}  // namespace SnapshotLib::SvgRenderer

int main(int argc, char** argv) {
  using namespace SnapshotLib;
  using namespace SnapshotLib::SvgRenderer;
  tellEndsFromOutside();
  if (argc != 6) return fail("Usage: svg-renderer SVG FONT WIDTH HEIGHT DPI");
  setenv("RSVG_LOG", "1", 1);
  const auto number = [&](int index) { return platform::parseLeadingDouble(argv[index]); };
  try {
    Utils::Canvas canvas(number(3), number(4), number(5), argv[2]);
    // Pango's threads may still be at work, and must not see the libraries shut down.
    std::_Exit(render(argv[1], canvas, number(5)));
  } catch (const std::system_error& error) {
    // Ending as usual would start a thread under a sanitizer.
    if (const int status = threadShortageStatus()) std::_Exit(status);
    return fail(error.what());
  } catch (const std::runtime_error& error) {
    return fail(error.what(), Utils::kRendererHasNoCanvas);
  }
}
