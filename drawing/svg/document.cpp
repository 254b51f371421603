/*
 * Puts an SVG 1.1 document together as text: a head with the page size in pixels, the groups in
 * drawing order, then the closing tag.
 */
#include "drawing/svg/document.h"

#include <ostream>

namespace svg {

std::string Document::head() const {
  return "<?xml " + attribute("version", "1.0") + attribute("standalone", "no") + "?>\n" +
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" " +
         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n" + "<svg " +
         attribute("width", layout.dimensions.width, "px") +
         attribute("height", layout.dimensions.height, "px") +
         attribute("xmlns", "http://www.w3.org/2000/svg") +
         attribute("xmlns:xlink", "http://www.w3.org/1999/xlink") + attribute("version", "1.1") +
         ">\n";
}

void Document::writeTo(std::ostream& stream) const {
  stream << head();
  // Groups go out unchanged, so each must already be complete, escaped markup.
  for (const std::string& group : body) stream << group;
  stream << kTail;
}

}  // namespace svg
