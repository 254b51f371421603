#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace SnapshotLib::SvgRenderer {

// The bytes that a data URL holds, read as librsvg reads them: its escapes undone, then Base64 with
// any white space in it, as in the lines that many write it in. None where they can't be read, and
// nothing for a reference of any other kind.
std::optional<std::string> dataIn(std::string_view reference);

}  // namespace SnapshotLib::SvgRenderer
