#pragma once

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace verbosk {

// Messages in the order they were added, each only once. A message keeps its address until clear.
class MessageList {
 public:
  MessageList() = default;
  MessageList(const MessageList&) = delete;
  MessageList& operator=(const MessageList&) = delete;

  void add(std::wstring message) {
    const auto [stored, isNew] = messages_.insert(std::move(message));
    if (isNew) order_.push_back(&*stored);
  }

  void clear() {
    order_.clear();
    messages_.clear();
  }

  int count() const { return static_cast<int>(order_.size()); }

  // An index out of range gives the last message, or an empty text when there is none.
  const wchar_t* at(int index) const {
    if (order_.empty()) return L"";
    return (index >= 0 && index < count() ? order_[index] : order_.back())->c_str();
  }

 private:
  std::unordered_set<std::wstring> messages_;
  std::vector<const std::wstring*> order_;
};

}  // namespace verbosk
