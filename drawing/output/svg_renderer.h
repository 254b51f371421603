#pragma once

// svg-renderer SVG FONT WIDTH HEIGHT DPI
//
// The program beside the library that renders foreign SVG files. It prints the PNG file as Base64
// text, followed by a line for each thing that the SVG names but the PNG lacks, with the reason; or
// else a reason on standard error. Every failure but the one below is the picture's.
namespace SnapshotLib::Utils {

inline constexpr int kRendererHasNoCanvas = 2;  // an exit status

}  // namespace SnapshotLib::Utils
