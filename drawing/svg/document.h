#pragma once

#include <functional>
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

// Cuts the text of a Document into whole documents of at most `maxShapes` shapes each. Painted one
// over the other, they give the same picture. Holds no more than one of them in memory.
void forEachSlice(std::istream& document, size_t maxShapes,
                  const std::function<void(std::string_view slice)>& visit);

}  // namespace svg
