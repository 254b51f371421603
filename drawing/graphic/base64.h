#pragma once

#include <string>
#include <string_view>

namespace SnapshotLib::Drawing {

// RFC 4648, padded, without line breaks.
std::string base64Encode(std::string_view bytes);

// Also takes the URL alphabet, "." as padding, and no padding at all. Throws std::runtime_error for
// any other character, and std::out_of_range when the last group has a single one.
std::string base64Decode(std::string_view text);

}  // namespace SnapshotLib::Drawing
