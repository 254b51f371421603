#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/svg/style.h"

namespace svg {

struct Document {
  Document(std::string fileName, const Layout& layout)
      : fileName(std::move(fileName)), layout(layout) {}

  void writeTo(std::ostream& stream) const;
  // What comes before the body, and after it.
  std::string head() const;
  static constexpr std::string_view kTail = "</svg>\n";

  std::string fileName;
  Layout layout;
  std::vector<std::string> body;  // the text of each group, in drawing order
};

}  // namespace svg
