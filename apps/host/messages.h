#pragma once

#include <functional>
#include <string>

#include "platform/base/message_box.h"

namespace app {

struct Message {
  std::string caption;
  std::string text;

  // Some boxes say all in their caption.
  const std::string& gist() const { return text.empty() ? caption : text; }
};

// Takes the process's message boxes while it lives.
class MessageRoute {
 public:
  explicit MessageRoute(std::function<void(const Message&)> receiver);
  MessageRoute(const MessageRoute&) = delete;
  MessageRoute& operator=(const MessageRoute&) = delete;
  ~MessageRoute();

 private:
  platform::MessageBoxHook previous_;
};

// One line on standard error, whatever the text holds.
void printError(std::string text);

}  // namespace app
