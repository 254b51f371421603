#include "drawing/svg/document.h"

#include <istream>
#include <ostream>

namespace svg {

void Document::writeTo(std::ostream& stream) const {
  stream << "<?xml " << attribute("version", "1.0") << attribute("standalone", "no") << "?>\n"
         << "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
         << "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
         << "<svg " << attribute("width", layout.dimensions.width, "px")
         << attribute("height", layout.dimensions.height, "px")
         << attribute("xmlns", "http://www.w3.org/2000/svg")
         << attribute("xmlns:xlink", "http://www.w3.org/1999/xlink") << attribute("version", "1.1")
         << ">\n";
  for (const std::string& group : body) stream << group;
  stream << "</svg>\n";
}

// Every element has a line of its own, and its indentation tells its depth.
void forEachSlice(std::istream& document, size_t maxShapes,
                  const std::function<void(std::string_view)>& visit) {
  std::string header;
  std::string groupStart;
  std::string slice;
  size_t shapes = 0;
  for (std::string line; std::getline(document, line);) {
    line += '\n';
    if (!line.starts_with('\t')) {
      header += line;
    } else if (line.starts_with("\t<g ")) {
      groupStart = line;
    } else if (line.starts_with("\t\t") && ++shapes > maxShapes) {
      visit(slice += "\t</g>\n</svg>\n");
      slice.assign(header).append(groupStart);
      shapes = 1;
    }
    slice += line;
  }
  visit(slice);
}

}  // namespace svg
