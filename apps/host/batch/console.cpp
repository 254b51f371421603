#include "apps/host/batch/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

#include "apps/host/messages.h"

namespace app {
namespace {

// Redirecting the descriptor catches narrow streams, wide streams and stdio alike.
void replaceStandardOutput(int descriptor) {
  std::fflush(stdout);
  dup2(descriptor, STDOUT_FILENO);
}

}  // namespace

Console::Console() : output_(dup(STDOUT_FILENO)), isTerminal_(isatty(STDERR_FILENO)) {
  const int nowhere = open("/dev/null", O_WRONLY);
  replaceStandardOutput(nowhere);
  if (nowhere != STDOUT_FILENO) close(nowhere);
}

Console::~Console() {
  replaceProgressLine({});
  replaceStandardOutput(output_);
  close(output_);
}

void Console::releaseOutput() {
  replaceProgressLine({});
  replaceStandardOutput(output_);
  if (outputError_ == 0) return;
  throw std::system_error(outputError_, std::generic_category(), "Cannot write to standard output");
}

void Console::printPaths(const std::vector<std::string>& paths) {
  std::string lines;
  for (const std::string& path : paths) lines += path + '\n';
  replaceProgressLine({});
  // A reader that has closed its pipe wants no more.
  if (dprintf(output_, "%s", lines.c_str()) < 0 && errno != EPIPE) outputError_ = errno;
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
