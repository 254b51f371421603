#include "platform/base/listing.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/base/temporary_register.h"

namespace platform {

int listFiles(int descriptor, std::span<const std::string> paths) {
  std::string text;
  std::vector<size_t> lineEnds;
  for (const std::string& path : paths) {
    text += path + '\n';
    lineEnds.push_back(text.size());
  }
  struct stat file {};
  const bool isSocket = fstat(descriptor, &file) == 0 && S_ISSOCK(file.st_mode);
  auto& temporaries = TemporaryRegister::instance();
  size_t written = 0;
  auto line = lineEnds.begin();
  while (written < text.size()) {
    // The whole lines that fit, or as much of a longer one.
    const auto last = std::upper_bound(line, lineEnds.end(), written + PIPE_BUF);
    const size_t end = last == line ? std::min(written + PIPE_BUF, text.size()) : *(last - 1);
    pollfd ready{descriptor, POLLOUT, 0};
    if (poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
    const std::lock_guard lock(temporaries.mutex);
    // A pipe or a terminal that the caller opens without waiting, or a socket, takes what it can.
    const ssize_t count =
        isSocket ? send(descriptor, &text[written], end - written, MSG_DONTWAIT | MSG_NOSIGNAL)
                 : write(descriptor, &text[written], end - written);
    if (count < 0 && errno != EAGAIN && errno != EINTR) return errno;
    written += static_cast<size_t>(std::max<ssize_t>(count, 0));
    for (; line != lineEnds.end() && *line <= written; ++line) {
      temporaries.keepTold(paths[static_cast<size_t>(line - lineEnds.begin())]);
    }
  }
  return 0;
}

}  // namespace platform
