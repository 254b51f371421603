#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Host {

// A map for a handful of entries that keeps them in the order in which their keys were first set.
template <class Key, class Value>
class OrderedMap {
 public:
  using value_type = std::pair<Key, Value>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  // In both, the keys must be distinct.
  OrderedMap(std::initializer_list<value_type> entries) : entries_(entries) {}
  explicit OrderedMap(std::vector<value_type> entries) : entries_(std::move(entries)) {}

  // Null when the key is absent.
  const Value* Find(const Key& key) const {
    const size_t index = indexOf(key);
    return index < size() ? &entries_[index].second : nullptr;
  }

  void Set(const Key& key, Value value) {
    if (const size_t index = indexOf(key); index < size()) {
      entries_[index].second = std::move(value);
    } else {
      entries_.emplace_back(key, std::move(value));
    }
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool operator==(const OrderedMap&) const = default;

 private:
  size_t indexOf(const Key& key) const {
    size_t index = 0;
    while (index < size() && !(entries_[index].first == key)) ++index;
    return index;
  }

  std::vector<value_type> entries_;
};

}  // namespace Host
