/*
 * Locates the add-in's library from the running program, starts it through the host and turns a
 * failed start into an exception. Message boxes raised meanwhile are held back: a failure puts the
 * last one into its report, a success shows them all.
 */
#include "apps/host/add_in.h"

#include <vector>

#include "apps/host/messages.h"

namespace app {
namespace {

constexpr const char* kLibrary = "addin/libLumivar.so";
constexpr const char* kApplicationClass = "Norv.Revit.Wendrel.WendrelCameraApp";

std::filesystem::path libraryPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / kLibrary;
}

// False when the start failed. Its message boxes are held back in `messages`.
bool startQuietly(Host::Application& host, std::vector<Message>& messages) {
  const MessageRoute route([&](const Message& message) { messages.push_back(message); });
  return host.startAddIn(libraryPath(), kApplicationClass) == Host::Result::Succeeded;
}

}  // namespace

void startAddIn(Host::Application& host) {
  std::vector<Message> messages;
  if (!startQuietly(host, messages)) {
    std::string report = "The add-in in " + libraryPath().parent_path().string() + " did not start";
    if (!messages.empty()) report += ": " + messages.back().gist();
    throw std::runtime_error(report);
  }
  // The route of startQuietly has ended, so these reach the hook that was set before it.
  for (const Message& message : messages) platform::showMessageBox(message.caption, message.text);
}

QWidget& contentOf(const Host::DockablePane& pane) {
  // Throws std::bad_any_cast unless Content holds exactly a QWidget*; a pointer to a derived class
  // does not match.
  return *std::any_cast<QWidget*>(pane.data().Content);
}

}  // namespace app
