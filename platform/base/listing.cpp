#include "platform/base/listing.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/base/temporary_register.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Ignored by default, and given a handler only by a process about to end: until then, one that
// comes interrupts nothing.
constexpr int kInterruption = SIGURG;

pid_t currentThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// The thread may have inherited the signal blocked.
void acceptInterruption() {
  sigset_t interruption;
  sigemptyset(&interruption);
  sigaddset(&interruption, kInterruption);
  pthread_sigmask(SIG_UNBLOCK, &interruption, nullptr);
}

// Under the register's lock.
void keepWholeLines(TemporaryRegister& temporaries, const ListingWrite& write, ssize_t count) {
  const size_t got = write.written + static_cast<size_t>(std::max<ssize_t>(count, 0));
  for (size_t line = 0; line < write.paths.size() && write.lineEnds[line] <= got; ++line) {
    temporaries.keepTold(write.paths[line]);
  }
}

// Makes the write outside the register's lock, where the end of the process can interrupt it.
template <class Write>
ssize_t writeInView(ListingWrite& write, const Write& attempt) {
  auto& temporaries = TemporaryRegister::instance();
  {
    const std::lock_guard lock(temporaries.mutex);
    temporaries.listing = &write;
  }
  const ssize_t count = attempt();
  const int error = errno;
  write.count = count;
  write.isUnderWay = false;
  const std::lock_guard lock(temporaries.mutex);
  temporaries.listing = nullptr;
  keepWholeLines(temporaries, write, count);
  errno = error;
  return count;
}

// A regular file that took the first `cut` bytes of a line loses them again, unless another has
// written after them, as to a file that both append to.
void takeBackCutLine(int descriptor, size_t cut) {
  struct stat file {};
  const off_t end = lseek(descriptor, 0, SEEK_CUR);
  if (cut == 0 || end < 0 || fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode) ||
      file.st_size != end) {
    return;
  }
  const off_t start = end - static_cast<off_t>(cut);
  if (ftruncate(descriptor, start) == 0) lseek(descriptor, start, SEEK_SET);
}

// One listing at a time, since the register follows a single write.
std::mutex& listingMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void TemporaryRegister::endListing() {
  if (!listing) return;
  struct sigaction action {};
  action.sa_handler = [](int) {};  // without SA_RESTART, so that the write returns
  sigemptyset(&action.sa_mask);
  sigaction(kInterruption, &action, nullptr);
  // A signal that comes just before the write begins does not end it, so it is sent again.
  constexpr timespec kPause{0, 1'000'000};
  while (listing->isUnderWay) {
    syscall(SYS_tgkill, getpid(), listing->thread, kInterruption);
    nanosleep(&kPause, nullptr);
  }
  keepWholeLines(*this, *listing, listing->count);
}

int listFiles(int descriptor, std::span<const std::string> paths) {
  std::string text;
  std::vector<size_t> lineEnds;
  for (const std::string& path : paths) {
    text += path + '\n';
    lineEnds.push_back(text.size());
  }
  // Made here, since the end of the process may need them when memory has run out.
  const std::vector<fs::path> files(paths.begin(), paths.end());
  struct stat file {};
  const bool isSocket = fstat(descriptor, &file) == 0 && S_ISSOCK(file.st_mode);
  const std::lock_guard one(listingMutex());
  acceptInterruption();
  size_t written = 0;
  auto line = lineEnds.begin();
  while (written < text.size()) {
    // The whole lines that fit, or as much of a longer one.
    const auto last = std::upper_bound(line, lineEnds.end(), written + PIPE_BUF);
    const size_t end = last == line ? std::min(written + PIPE_BUF, text.size()) : *(last - 1);
    pollfd ready{descriptor, POLLOUT, 0};
    if (poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
    ListingWrite write{currentThread(), files, lineEnds, written};
    // A pipe or a terminal that the caller opens without waiting, or a socket, takes what it can.
    const ssize_t count = writeInView(write, [&] {
      return isSocket ? send(descriptor, &text[written], end - written, MSG_DONTWAIT | MSG_NOSIGNAL)
                      : ::write(descriptor, &text[written], end - written);
    });
    if (count < 0 && errno != EAGAIN && errno != EINTR) {
      const int error = errno;
      takeBackCutLine(descriptor, written - (line == lineEnds.begin() ? 0 : *(line - 1)));
      return error;
    }
    written += static_cast<size_t>(std::max<ssize_t>(count, 0));
    while (line != lineEnds.end() && *line <= written) ++line;
  }
  return 0;
}

}  // namespace platform
