#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SnapshotLib::SvgRenderer {

// The length of the text that gzip bytes inflate to, up to one byte past the bound that a picture
// may have; 0 for bytes of any other kind. The text is added to `text` when there is one. Damaged
// bytes are measured as far as they go, and left to their reader.
std::uintmax_t inflate(std::string_view bytes, std::string* text = nullptr);

// Why a picture that inflates past the bound is refused.
std::string inflationExcess();
std::optional<std::string> findInflationExcess(std::string_view bytes);

// The text of an SVG file, inflated when it is compressed.
std::string textOf(const std::string& svg);

}  // namespace SnapshotLib::SvgRenderer
