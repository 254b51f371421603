#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "apps/host/batch/batch_run.h"
#include "apps/host/command_line.h"
#include "apps/host/fault_stacks.h"
#include "apps/host/messages.h"
#include "apps/host/signals.h"
#include "apps/host/window/window_run.h"
#include "platform/base/failure.h"

namespace {

constexpr int kWrongUsage = 2;

// A standard stream that is closed at the start keeps its number taken, before any library opens a
// file, so that neither a file nor another stream takes its place. It is opened for the other
// direction only, so that it stays closed to what the run reads or writes there.
void occupyClosedStreams(int, char**, char**) {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) < 0 && errno == EBADF) {
      open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
  }
}
[[gnu::section(".preinit_array"),
  gnu::used]] void (*const occupyAtStart)(int, char**, char**) = occupyClosedStreams;

bool run(const app::CommandLine& line) {
  if (line.help) return static_cast<bool>(std::cout << app::helpText() << std::flush);
  if (!line.window) return app::runBatch(line);
  app::runWindow(line);
  return true;
}

// Prints the text, or else words that need no memory.
int fail(int status, const std::function<std::string()>& text) {
  try {
    app::printError(text());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "wendrel: %s\n", platform::kNotEnoughMemory);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // A large scene is millions of small blocks. Freeing them is faster when each is merged at once.
  mallopt(M_MXFAST, 0);
  try {
    app::giveEachThreadAStackForFaults();
    app::handleSignals();
    return run(app::parseCommandLine({argv + 1, argv + argc})) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const app::UsageError& error) {
    return fail(kWrongUsage, [&] { return error.what() + std::string(". See --help."); });
  } catch (const std::exception& error) {
    return fail(EXIT_FAILURE, [&] { return platform::describeFailure(error); });
  }
}
