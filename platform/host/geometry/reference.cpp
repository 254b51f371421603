/*
 * Writes a reference as text: the bare id for a whole element, else id, index and kind, such as
 * "12:3:EDGE" for an edge.
 */
#include "platform/host/geometry/reference.h"

namespace Host {

std::string Reference::ConvertToStableRepresentation(const Document&) const {
  const std::string element = std::to_string(ElementId.IntegerValue());
  if (ElementReferenceType == ElementReferenceType::Element) return element;
  const char* kind = ElementReferenceType == ElementReferenceType::Surface ? "SURFACE" : "EDGE";
  return element + ':' + std::to_string(index) + ':' + kind;
}

}  // namespace Host
