/*
 * Walks the geometry of one element, passes the faces it meets to a RevitFaceConverter made for
 * that element, and files the collected result under the element's id.
 */
#include "revit/access/export/revit_geometry_converter.h"

#include "revit/access/export/revit_face_converter.h"
#include "revit/access/export/scene_rules.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

void convertFacesOf(const Host::GeometryObject& object, RevitFaceConverter& converter) {
  // An object that is neither a face nor a solid adds nothing.
  if (const auto* face = std::get_if<Host::Face>(&object)) {
    converter.convertFace(*face);
  } else if (const auto* solid = std::get_if<Host::Solid>(&object)) {
    for (const Host::Face& solidFace : solid->Faces) converter.convertFace(solidFace);
  }
}

RevitConvertedElement resultOf(const RevitFaceConverter& converter) {
  RevitConvertedElement element;
  element.setFaces(converter.getFaces());
  element.setRegions(converter.getRegions());
  element.setMaterials(converter.getMaterials());
  element.setRegionsExcludedEdges(converter.getRegionsExcludedEdges());
  element.setFaceProperties(converter.getProperties());
  return element;
}

}  // namespace

void RevitGeometryConverter::convertElement(const Host::Element& element) {
  const auto geometry = element.GetGeometry(options_);
  if (!geometry) return;
  // A fresh converter per element keeps the faces and regions of one element out of the result of
  // the next. It also receives this object, whose points and materials span elements.
  RevitFaceConverter converter(element.Document(), *this);
  forEachPlacedObject(*geometry, [&](const auto& object) { convertFacesOf(object, converter); });
  if (!converter.getFaces().empty()) elements_.emplace_back(element.Id(), resultOf(converter));
}

}  // namespace Vantel::Revit::OmbrixAPI
