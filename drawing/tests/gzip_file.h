/*
 * Compresses test input into a gzip file in memory with one deflate call.
 */
#pragma once

#include <zlib.h>

#include <string>

namespace SnapshotLib::test {

// The text as a gzip file.
inline std::string gzipped(const std::string& text) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  // deflateBound makes room for the worst case, so a single Z_FINISH call completes and no output
  // loop is needed.
  std::string packed(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = text.size();
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = packed.size();
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

}  // namespace SnapshotLib::test
