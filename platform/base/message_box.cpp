#include "platform/base/message_box.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex hookMutex;
MessageBoxHook installedHook;

// A copy, so that no lock is held while a box is open.
MessageBoxHook currentHook() {
  const std::lock_guard lock(hookMutex);
  return installedHook;
}

}  // namespace

void showMessageBox(const std::string& caption, const std::string& text) {
  if (const MessageBoxHook hook = currentHook()) {
    hook(caption, text);
  } else {
    std::cerr << caption + (caption.empty() || text.empty() ? "" : ": ") + text + '\n';
  }
}

MessageBoxHook setMessageBoxHook(MessageBoxHook hook) {
  const std::lock_guard lock(hookMutex);
  return std::exchange(installedHook, std::move(hook));
}

}  // namespace platform
