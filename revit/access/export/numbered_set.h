#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

namespace Vantel::Revit::OmbrixAPI {

// Distinct values, numbered from 1 in the order in which they were first added.
template <class Value, class Hash = std::hash<Value>>
class NumberedSet {
 public:
  void add(const Value& value) {
    const int nextNumber = static_cast<int>(values_.size()) + 1;
    if (numbers_.try_emplace(value, nextNumber).second) values_.push_back(value);
  }
  int numberOf(const Value& value) const { return numbers_.at(value); }

  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

 private:
  std::vector<Value> values_;
  std::unordered_map<Value, int, Hash> numbers_;
};

}  // namespace Vantel::Revit::OmbrixAPI
