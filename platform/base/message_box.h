#pragma once

#include <functional>
#include <string>

namespace platform {

using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;

// Hands the message to the hook, on the calling thread. Without a hook it goes to standard error.
void showMessageBox(const std::string& caption, const std::string& text);

// Returns the hook that was installed before. An empty hook restores the default.
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);

}  // namespace platform
