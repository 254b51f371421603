#include "apps/host/batch/console.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>

#include "apps/host/messages.h"
#include "platform/base/listing.h"
#include "platform/base/temporaries.h"

namespace app {
namespace {

// Redirecting the descriptor catches narrow streams, wide streams and stdio alike.
void replaceStandardOutput(int descriptor) {
  std::fflush(stdout);
  dup2(descriptor, STDOUT_FILENO);
}

// A pipe or a terminal is opened anew, to be written without waiting, while the others that write
// to it wait as before. Anything else is written as it is.
int openToList(int descriptor) {
  struct stat file {};
  if (fstat(descriptor, &file) == 0 && (S_ISFIFO(file.st_mode) || isatty(descriptor))) {
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    const int own = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (own >= 0) return own;
  }
  return fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
}

}  // namespace

Console::Console()
    : output_(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0)),
      listing_(openToList(output_)),
      isTerminal_(isatty(STDERR_FILENO)) {
  const int nowhere = open("/dev/null", O_WRONLY);
  replaceStandardOutput(nowhere);
  if (nowhere != STDOUT_FILENO) close(nowhere);
}

Console::~Console() {
  replaceProgressLine({});
  replaceStandardOutput(output_);
  close(output_);
  close(listing_);
}

void Console::releaseOutput() {
  replaceProgressLine({});
  replaceStandardOutput(output_);
}

// As a pipeline expects of any tool, the first listing that fails ends the run, also when the
// reader has closed its pipe. Only the files of whole lines stay.
void Console::printPaths(const std::vector<std::string>& paths) {
  replaceProgressLine({});
  const int error = platform::listFiles(listing_, paths);
  if (error == 0) return;
  printError(
      std::system_error(error, std::generic_category(), "Cannot write to standard output").what());
  platform::abandonTemporaries();
  std::_Exit(EXIT_FAILURE);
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
