/*
 * Splits a data URL at its first comma, undoes the percent escapes in what follows and, where the
 * header ends in ;base64, decodes the result.
 */
#include "drawing/output/svg_renderer/data_urls.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "drawing/graphic/base64.h"

namespace SnapshotLib::SvgRenderer {

std::optional<std::string> dataIn(std::string_view reference) {
  const size_t comma = reference.find(',');
  std::string header(reference.substr(0, comma));  // of any case
  std::ranges::transform(header, header.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!header.starts_with("data:") || comma == std::string_view::npos) return std::nullopt;
  std::string data;
  for (size_t at = comma + 1; at < reference.size(); ++at) {
    const auto isDigit = [&](size_t index) {
      return index < reference.size() &&
             std::isxdigit(static_cast<unsigned char>(reference[index]));
    };
    // A percent sign without two hex digits after it stays as it stands: %41 gives A, while %4 at
    // the end stays %4.
    if (reference[at] == '%' && isDigit(at + 1) && isDigit(at + 2)) {
      data += static_cast<char>(std::stoi(std::string(reference.substr(at + 1, 2)), nullptr, 16));
      at += 2;
    } else {
      data += reference[at];
    }
  }
  if (!header.ends_with(";base64")) return data;
  // strchr also matches the zero that ends its list, so the test of the byte itself keeps zero
  // bytes from being erased as white space.
  std::erase_if(data, [](char byte) { return std::strchr(" \t\n\f\r", byte) && byte; });
  try {
    return Drawing::base64Decode(data);
  } catch (const std::exception&) {
    return std::string();
  }
}

}  // namespace SnapshotLib::SvgRenderer
