#pragma once

#include <memory>
#include <vector>

#include "platform/host/document/document.h"

namespace Host {

// Lists the elements that a document holds when the collector is made, in creation order.
class FilteredElementCollector {
 public:
  explicit FilteredElementCollector(const Document& document);
  // Only what the view shows. Throws ArgumentException when the id names no view.
  FilteredElementCollector(const Document& document, ElementId viewId);

  // Derived classes count.
  template <class Class>
  FilteredElementCollector& OfClass() {
    std::erase_if(elements_, [](const auto& element) { return !is<Class>(element); });
    return *this;
  }
  FilteredElementCollector& WhereElementIsNotElementType();

  // With a class, the elements of that class as pointers to it.
  template <class Class = Element>
  std::vector<std::shared_ptr<Class>> ToElements() const {
    std::vector<std::shared_ptr<Class>> result;
    for (const auto& element : elements_) {
      if (is<Class>(element)) result.push_back(std::static_pointer_cast<Class>(element));
    }
    return result;
  }

 private:
  template <class Class>
  static bool is(const std::shared_ptr<Element>& element) {
    return dynamic_cast<const Class*>(element.get()) != nullptr;
  }

  std::vector<std::shared_ptr<Element>> elements_;
};

}  // namespace Host
