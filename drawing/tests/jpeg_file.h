#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// This needs <cstdio> before it.
#include <jpeglib.h>

namespace SnapshotLib::test {

// A square JPEG file of `side` pixels, each with the samples of `pixel` in `space`. `code` chooses
// how it is coded, after libjpeg's defaults.
inline std::string jpegOf(const std::vector<JSAMPLE>& pixel, J_COLOR_SPACE space, JDIMENSION side,
                          const std::function<void(jpeg_compress_struct&)>& code = {}) {
  jpeg_error_mgr errors;
  jpeg_compress_struct jpeg{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* bytes = nullptr;
  unsigned long count = 0;
  jpeg_mem_dest(&jpeg, &bytes, &count);
  jpeg.image_width = jpeg.image_height = side;
  jpeg.input_components = static_cast<int>(pixel.size());
  jpeg.in_color_space = space;
  jpeg_set_defaults(&jpeg);
  if (code) code(jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<JSAMPLE> row;
  for (JDIMENSION x = 0; x < side; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
  while (jpeg.next_scanline < jpeg.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  const std::string file(bytes, bytes + count);
  std::free(bytes);
  return file;
}

}  // namespace SnapshotLib::test
