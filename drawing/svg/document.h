#pragma once

#include <iosfwd>
#include <vector>

#include "drawing/svg/style.h"

namespace svg {

struct Document {
  Document(std::string fileName, const Layout& layout)
      : fileName(std::move(fileName)), layout(layout) {}

  void writeTo(std::ostream& stream) const;

  std::string fileName;
  Layout layout;
  std::vector<std::string> body;  // the text of each group, in drawing order
};

}  // namespace svg
