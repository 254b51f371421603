#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/output/preferred_font.h"
#include "platform/pdf/handles.h"

namespace SnapshotLib::Utils {

// Only our own SVG is freed from the XML parser's size limits, which a large photograph exceeds.
enum class SvgSource { Own, Foreign };

// A transparent bitmap on which SVG documents are painted. It stays on the thread that made it.
class Canvas {
 public:
  // Sizes are cut to whole pixels. Throws std::runtime_error when there can be no such bitmap.
  Canvas(double width, double height, double dpi, const std::filesystem::path& fontPath);

  // Fits the document to the bitmap and paints it over what is there. Gives the reason when it
  // fails.
  [[nodiscard]] std::optional<std::string> paint(std::string_view svg, SvgSource source);

  // A context that draws on the bitmap in the document's units.
  platform::CairoContext drawingContext();

  // 8-bit RGBA.
  std::string toPng() const;

 private:
  int width_;
  int height_;
  int samplesPerSide_;  // of one pixel
  double dpi_;
  platform::CairoSurface samples_;
  PreferredFont font_;
};

}  // namespace SnapshotLib::Utils
