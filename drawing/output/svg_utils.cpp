#include "drawing/output/svg_utils.h"

#include "drawing/output/canvas.h"
#include "platform/base/files.h"

namespace SnapshotLib::Utils {

void SvgUtils::SvgToRaster(const std::filesystem::path& svgPath,
                           const std::filesystem::path& outPath,
                           const std::filesystem::path& fontPath, double width, double height,
                           double dpi) {
  const std::optional<std::string> svg = platform::readFile(svgPath);
  if (!svg) return;
  Canvas canvas(width, height, dpi, fontPath);
  const std::optional<std::string> error = canvas.paint(*svg, SvgSource::Foreign);
  if (!error) platform::writeFile(outPath, canvas.toPng());
}

}  // namespace SnapshotLib::Utils
