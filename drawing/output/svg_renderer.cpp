#include "drawing/output/svg_renderer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "drawing/graphic/base64.h"
#include "drawing/output/canvas.h"
#include "platform/base/files.h"
#include "platform/base/number_text.h"

namespace {

using namespace SnapshotLib;

// The XML parser reports an element beyond its limit as a syntax error.
constexpr size_t kLargestElementBytes = 10'000'000;
constexpr const char* kSizeHint = "it may hold an element of over 10 MB, such as a photograph. ";

int fail(const std::string& reason, int status = EXIT_FAILURE) {
  std::cerr << reason << '\n';
  return status;
}

int render(const char* path, Utils::Canvas& canvas) {
  const std::optional<std::string> svg = platform::readFile(path);
  if (!svg) return fail(std::strerror(errno));
  if (const auto error = canvas.paint(*svg, Utils::SvgSource::Foreign)) {
    return fail(svg->size() > kLargestElementBytes ? kSizeHint + *error : *error);
  }
  std::cout << Drawing::base64Encode(canvas.toPng()) << std::flush;
  return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return fail("Usage: svg-renderer SVG FONT WIDTH HEIGHT DPI");
  const auto number = [&](int index) { return platform::parseLeadingDouble(argv[index]); };
  try {
    Utils::Canvas canvas(number(3), number(4), number(5), argv[2]);
    // Pango's threads may still be at work, and must not see the libraries shut down.
    std::_Exit(render(argv[1], canvas));
  } catch (const std::runtime_error& error) {
    return fail(error.what(), Utils::kRendererHasNoCanvas);
  }
}
