#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace SnapshotLib::SvgRenderer {

// Takes each piece of a text as it is made.
using TextPieces = std::function<void(std::string_view)>;

// The length of the text that gzip bytes inflate to, up to one byte past the bound that a picture
// may have; 0 for bytes of any other kind. Each piece of the text is handed to `take` when there is
// one. Damaged bytes are measured as far as they go, and left to their reader.
std::uintmax_t inflate(std::string_view bytes, const TextPieces& take = {});

bool isCompressed(std::string_view bytes);

// Why a picture that inflates past the bound is refused.
std::string inflationExcess();
std::optional<std::string> findInflationExcess(std::string_view bytes, const TextPieces& take = {});

// The text of an SVG file, inflated when it is compressed.
std::string textOf(const std::string& svg);

}  // namespace SnapshotLib::SvgRenderer
