#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/message_box.h"

namespace platform::test {

// Collects the message boxes that are shown while it lives.
class MessageBoxes {
 public:
  using Box = std::pair<std::string, std::string>;  // Caption and text.

  MessageBoxes()
      : previous_(setMessageBoxHook([this](const std::string& caption, const std::string& text) {
          shown_.emplace_back(caption, text);
        })) {}
  ~MessageBoxes() { setMessageBoxHook(previous_); }
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;

  // The boxes since the last call.
  std::vector<Box> take() { return std::exchange(shown_, {}); }

 private:
  std::vector<Box> shown_;
  MessageBoxHook previous_;
};

}  // namespace platform::test
