/*
 * Sends the process's message boxes to a receiver and prints errors as single lines. Each route
 * puts back the hook it replaced, so nested routes must end in reverse order.
 */
#include "apps/host/messages.h"

#include <algorithm>
#include <iostream>

namespace app {

MessageRoute::MessageRoute(std::function<void(const Message&)> receiver)
    : previous_(platform::setMessageBoxHook(
          [receiver = std::move(receiver)](const std::string& caption, const std::string& text) {
            receiver({caption, text});
          })) {}

MessageRoute::~MessageRoute() { platform::setMessageBoxHook(std::move(previous_)); }

void printError(std::string text) {
  // Unsigned, since the bytes of UTF-8 letters beyond ASCII would be negative as signed chars and
  // turn into spaces.
  std::ranges::replace_if(
      text, [](unsigned char c) { return c < ' '; }, ' ');
  std::cerr << "wendrel: " + text + '\n';
}

}  // namespace app
