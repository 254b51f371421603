#pragma once

#include <string>
#include <string_view>

// The renderer stands in for gdk-pixbuf's loading of a picture inside an SVG, and for GIO's reading
// of a document that an SVG reaches by a reference: both judge what they read before librsvg gets
// it.
namespace SnapshotLib::SvgRenderer {

// What a picture that was not tried again says in librsvg's log.
inline constexpr std::string_view kNotTried = "wendrel: not tried";

// From here on a picture that was refused before is refused again at no cost, and no other is
// tried.
void nameRefusedPicturesOnly();

// For a picture that the memory this process may have leaves no room for, which is less than what
// each picture may take alone: so many pictures together may take more.
std::string memoryShortage();

}  // namespace SnapshotLib::SvgRenderer
