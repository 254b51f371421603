#include "apps/host/batch/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "apps/host/messages.h"

namespace app {
namespace {

// Redirecting the descriptor catches narrow streams, wide streams and stdio alike.
void replaceStandardOutput(int descriptor) {
  std::fflush(stdout);
  dup2(descriptor, STDOUT_FILENO);
  close(descriptor);
}

}  // namespace

Console::Console() : output_(dup(STDOUT_FILENO)), isTerminal_(isatty(STDERR_FILENO)) {
  replaceStandardOutput(open("/dev/null", O_WRONLY));
}

Console::~Console() {
  replaceProgressLine({});
  replaceStandardOutput(output_);
}

void Console::printPath(const std::string& path) {
  replaceProgressLine({});
  dprintf(output_, "%s\n", path.c_str());
}

void Console::printWarning(const std::string& text) {
  replaceProgressLine({});
  app::printError(text);
}

void Console::printError(const std::string& text) {
  printWarning(text);
  ++errorCount_;
}

void Console::showProgress(const std::string& status, int percent) {
  if (isTerminal_) replaceProgressLine(status + ' ' + std::to_string(percent) + '%');
}

void Console::replaceProgressLine(const std::string& line) {
  constexpr const char* kEraseLine = "\r\033[K";
  if (line != progressLine_) std::cerr << kEraseLine + line;
  progressLine_ = line;
}

}  // namespace app
