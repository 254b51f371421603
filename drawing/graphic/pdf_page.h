#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/text.h"
#include "platform/pdf/plume.h"

namespace SnapshotLib::Drawing {

// The number of the opaque black pen and brush with which every page starts.
inline constexpr int kPdfBlack = 1;

// A drawing block of the PDF page, open while this object lives.
class PdfBlock {
 public:
  PdfBlock() { plumeVIStart(0, 0); }
  ~PdfBlock() { plumeVIStop(); }
  PdfBlock(const PdfBlock&) = delete;
  PdfBlock& operator=(const PdfBlock&) = delete;
};

// The page library takes UTF-16, in which a path that is not UTF-8 would name another file.
inline std::u16string toPdfPath(const std::string& path) {
  std::u16string utf16 = platform::toUtf16(path);
  if (platform::toUtf8(utf16) != path) throw std::runtime_error(path + " is not valid UTF-8");
  return utf16;
}

}  // namespace SnapshotLib::Drawing
