#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "model/base/base_lib_class.h"

namespace SnapshotLib::Base {

// Throws std::out_of_range.
[[noreturn]] void throwBadIndex(int index);

// Range-checked access to a vector that callers may also read directly, or exchange for another.
template <class T>
class CheckedList {
 public:
  CheckedList() = default;
  CheckedList(const CheckedList& other)
      : items_(std::make_unique<std::vector<T>>(other.begin(), other.end())) {}
  CheckedList& operator=(const CheckedList&) = delete;

  int size() const { return items_ ? static_cast<int>(items_->size()) : 0; }
  const T* begin() const { return items_ ? items_->data() : nullptr; }
  const T* end() const { return begin() + size(); }

  T get(int index) const { return (*items_)[checked(index, size())]; }
  void add(T item) { items().push_back(item); }
  void insert(int index, T item) {
    items().insert(items().begin() + checked(index, size() + 1), item);
  }
  void removeAt(int index) { items().erase(items().begin() + checked(index, size())); }
  void removeAll(T item) { std::erase(items(), item); }
  void clear() {
    if (items_) items_->clear();
  }

  std::vector<T>* getVector() const { return items_.get(); }
  void setVector(std::vector<T>* items) { replaceWithoutFreeing(items_, items); }

 private:
  static int checked(int index, int limit) {
    if (index < 0 || index >= limit) throwBadIndex(index);
    return index;
  }

  std::vector<T>& items() {
    if (!items_) items_ = std::make_unique<std::vector<T>>();
    return *items_;
  }

  std::unique_ptr<std::vector<T>> items_ = std::make_unique<std::vector<T>>();
};

using NumberList = CheckedList<int>;

// Owns its elements. An element that is removed is not deleted: it is the caller's again. Null
// and repeated pointers are allowed; one element must not be in two lists.
template <class T>
class OwningList : public BaseLibClass {
 public:
  using Element = T;

  OwningList() = default;
  OwningList(const OwningList&) = delete;
  ~OwningList() override { clear(); }

  int size() const { return elements_.size(); }
  T* const* begin() const { return elements_.begin(); }
  T* const* end() const { return elements_.end(); }

  void clear() {
    std::vector<T*>* elements = elements_.getVector();
    if (!elements) return;
    // Sorting brings repeated pointers together, so that each element is deleted once.
    std::sort(elements->begin(), elements->end(), std::less<>());
    elements->erase(std::unique(elements->begin(), elements->end()), elements->end());
    for (T* element : *elements) delete element;
    elements->clear();
  }

  // A null element keeps its place, since others are referred to by position.
  JsonDoc::Node serialize() const override {
    JsonDoc::Node node = JsonDoc::array();
    for (const T* element : *this) node.add(element ? element->serialize() : JsonDoc::null());
    return node;
  }

  BaseLibClass* deserialize(JsonDoc::Node node) override {
    if (!node.isArray()) return this;
    for (const auto& child : std::as_const(node)) {
      auto element = std::make_unique<T>();
      element->deserialize(child.second);
      elements_.add(element.release());
    }
    return this;
  }

 protected:
  // The position of the first element that is not null and matches, or -1.
  template <class Predicate>
  int findIndex(Predicate matches) const {
    const auto found = std::find_if(begin(), end(), [&](const T* e) { return e && matches(*e); });
    return found == end() ? -1 : static_cast<int>(found - begin());
  }

  CheckedList<T*> elements_;
};

}  // namespace SnapshotLib::Base

// Names the operations of an owning list. For (Brush, Brushes): getBrush, addBrush, insertBrush,
// removeBrush, getBrushes, setBrushes.
#define OMBRIX_OWNING_LIST_OPERATIONS(One, Many)                                      \
  Element* get##One(int index) const { return elements_.get(index); }                 \
  void add##One(Element* element) { elements_.add(element); }                         \
  void insert##One(int index, Element* element) { elements_.insert(index, element); } \
  void remove##One(int index) { elements_.removeAt(index); }                          \
  void remove##One(Element* element) { elements_.removeAll(element); }                \
  std::vector<Element*>* get##Many() const { return elements_.getVector(); }          \
  void set##Many(std::vector<Element*>* elements) { elements_.setVector(elements); }

// Names the operations of a number list. For (Point, Points): getPoint, addPoint, insertPoint,
// removePointByIndex, removePoint (every entry of that value), getPoints, setPoints.
#define OMBRIX_NUMBER_LIST_OPERATIONS(One, Many, list)                    \
  int get##One(int index) const { return list.get(index); }               \
  void add##One(int number) { list.add(number); }                         \
  void insert##One(int index, int number) { list.insert(index, number); } \
  void remove##One##ByIndex(int index) { list.removeAt(index); }          \
  void remove##One(int number) { list.removeAll(number); }                \
  std::vector<int>* get##Many() const { return list.getVector(); }        \
  void set##Many(std::vector<int>* numbers) { list.setVector(numbers); }
