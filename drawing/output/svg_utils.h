#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bounded_reading.h"

namespace SnapshotLib::Utils {

// The most that a picture on a page may take, in MiB: the bytes of its file, and the SVG text that
// a compressed one inflates to, in the file or in another SVG. They are held about ten times over
// on the way to a page.
using platform::kLargestPictureMebibytes;

class SvgUtils {
 public:
  SvgUtils() = delete;

  // What the renderer of a foreign SVG may take. A picture that would take more is left out.
  struct Bounds {
    double processorSeconds = 60;
    // A renderer that is stopped, or starved by a busy machine, is ended then.
    double wallSeconds = 120;
    std::uintmax_t memoryBytes;  // of data, the largest picture allowed alone drawn inside an SVG
  };
  static const Bounds kBounds;

  // Renders an SVG file to a PNG file of width x height pixels: fitted, centred, on a transparent
  // ground. Text is set in the TrueType font at `fontPath` when there is one. The SVG cannot pull
  // in other files or URLs, nor end this process.
  //
  // A source that is missing, unreadable, not SVG, inflates to more than kLargestPictureMebibytes
  // or is too much for the renderer is no error: nothing is written then. An output that cannot be
  // made raises std::runtime_error.
  static void SvgToRaster(const std::filesystem::path& svgPath,
                          const std::filesystem::path& outPath,
                          const std::filesystem::path& fontPath, double width, double height,
                          double dpi);

  struct Rendering {
    std::string png;
    std::optional<std::string> defect;  // why the source gave none
    // False when the renderer ended for a reason of its own, such as a signal from another process
    // or a system short of memory or threads: the same source may well be drawn the next time.
    bool defectIsTheSources = true;
    // What the source names but the PNG lacks, each with the reason: a picture that is damaged or
    // lies outside the source, which reads no other file or URL.
    std::vector<std::string> leftOut;
  };

  // The same, in memory.
  static Rendering render(const std::filesystem::path& svgPath,
                          const std::filesystem::path& fontPath, double width, double height,
                          double dpi, const Bounds& bounds = kBounds);
};

}  // namespace SnapshotLib::Utils
