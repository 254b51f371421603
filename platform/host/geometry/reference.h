#pragma once

#include <string>

#include "platform/host/core/element_id.h"
#include "platform/host/geometry/xyz.h"

namespace Host {

class Document;

enum class ElementReferenceType { Element = 0, Edge = 1, Surface = 2 };

// Names an element or a part of its geometry. The two points are set when it comes from a pick.
struct Reference {
  Host::ElementId ElementId;
  Host::ElementReferenceType ElementReferenceType = Host::ElementReferenceType::Element;
  // For a surface, the position among all faces of the element, those of its instances included.
  int index = 0;
  XYZ GlobalPoint = {};
  UV UVPoint = {};

  // Such as "12:3:SURFACE". It stays the same when the document is saved and opened again.
  std::string ConvertToStableRepresentation(const Document& document) const;
};

}  // namespace Host
