#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/host/document/document.h"
#include "revit/access/singleton.h"

namespace Vantel::Revit::OmbrixAPI {

using FaceProperties = Host::OrderedMap<std::string, double>;
// By the stable representation of the face's reference.
using PropertiesByFace = std::unordered_map<std::string, FaceProperties>;

// Named numbers on the faces of elements, kept as one JSON text in each element's entity.
//
// A reference that is null, or names no surface of an element of the document, reads as empty and
// is never written. Stored text that cannot be read throws, and a write then changes nothing.
class FacesManager : public Singleton<FacesManager> {
 public:
  FaceProperties GetFaceProperties(const Host::Document& document,
                                   const Host::Reference* reference) const;
  std::optional<double> GetFacePropertyValue(const Host::Document& document,
                                             const Host::Reference* reference,
                                             const std::string& propertyName) const;
  // Parses the element's text once for all its faces. Leaves out those whose pairs cannot be read.
  PropertiesByFace readAllFaces(const Host::Element& element) const;
  // Needs an open transaction. Throws Host::ArgumentException for a value that is not finite, which
  // JSON cannot hold.
  void SetFaceDoubleProperty(Host::Document& document, const Host::Reference* reference,
                             const std::string& propertyName, double propertyValue) const;

 private:
  friend Singleton;
  FacesManager() = default;
};

}  // namespace Vantel::Revit::OmbrixAPI
