/*
 * Inflates gzip bytes piece by piece with zlib, handing each piece on and adding up the lengths,
 * and stops once the sum passes the bound for a picture. The other functions build on this: one
 * turns the sum into a reason for refusal, another gathers the pieces into a text.
 */
#include "drawing/output/svg_renderer/inflation.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/base/bounded_reading.h"

namespace SnapshotLib::SvgRenderer {
namespace {

constexpr std::string_view kGzipSignature = "\x1F\x8B";
using platform::kLargestPictureBytes;

}  // namespace

bool isCompressed(std::string_view bytes) { return bytes.starts_with(kGzipSignature); }

std::uintmax_t inflate(std::string_view bytes, const TextPieces& take) {
  if (!isCompressed(bytes)) return 0;
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return 0;  // gzip alone
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(std::min<size_t>(bytes.size(), UINT32_MAX));
  std::array<char, 1 << 16> piece;
  std::uintmax_t length = 0;
  // The bound is tested between pieces, so the last piece can carry the length up to 65536 bytes
  // past it. Input cut short ends the loop too, since zlib then reports that it can make no
  // progress.
  for (int status = Z_OK; status == Z_OK && length <= kLargestPictureBytes;) {
    stream.next_out = reinterpret_cast<Bytef*>(piece.data());
    stream.avail_out = piece.size();
    status = ::inflate(&stream, Z_NO_FLUSH);
    const size_t made = piece.size() - stream.avail_out;
    if (take) take({piece.data(), made});
    length += made;
  }
  inflateEnd(&stream);
  return length;
}

std::string inflationExcess() {
  return "it inflates to more than the " + std::to_string(platform::kLargestPictureMebibytes) +
         " MiB that a picture may have";
}

std::optional<std::string> findInflationExcess(std::string_view bytes, const TextPieces& take) {
  if (inflate(bytes, take) <= kLargestPictureBytes) return std::nullopt;
  return inflationExcess();
}

std::string textOf(const std::string& svg) {
  std::string text;
  // A length of 0 means that the bytes aren't gzip or that nothing came out of them; either way
  // they are given back as they are.
  if (inflate(svg, [&](std::string_view piece) { text += piece; }) == 0) return svg;
  return text;
}

}  // namespace SnapshotLib::SvgRenderer
