/*
 * Copies the document's element list without the invalid ones and narrows the copy in place, so
 * the document's own list stays as it is.
 */
#include "platform/host/document/collector.h"

namespace Host {

FilteredElementCollector::FilteredElementCollector(const Document& document)
    : elements_(document.elements_) {
  std::erase_if(elements_, [](const auto& element) { return !element->IsValidObject(); });
}

FilteredElementCollector::FilteredElementCollector(const Document& document, ElementId viewId)
    : FilteredElementCollector(document) {
  const auto view = document.GetElement<View>(viewId);
  if (!view) throw ArgumentException("No view has the id " + std::to_string(viewId.IntegerValue()));
  // IsHidden merely looks the id up among the view's hidden ids, so elements that are not model
  // elements must be dropped here.
  OfClass<ModelElement>();
  std::erase_if(elements_, [&](const auto& element) { return element->IsHidden(*view); });
}

FilteredElementCollector& FilteredElementCollector::WhereElementIsNotElementType() {
  std::erase_if(elements_, is<ElementType>);
  return *this;
}

}  // namespace Host
