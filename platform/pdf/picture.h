#pragma once

#include <string>

#include "platform/pdf/handles.h"

namespace platform {

// The bytes of a PNG or JPEG file as a source to paint on a PDF page; null for anything else. A
// JPEG is never decoded: it goes into the document as it is.
CairoSurface loadPdfPicture(std::string bytes);

}  // namespace platform
