#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <deque>
#include <fstream>
#include <random>
#include <thread>

#include "platform/base/bounded_reading.h"
#include "platform/base/failure.h"
#include "platform/base/files.h"
#include "platform/base/listing.h"
#include "platform/base/number_text.h"
#include "platform/base/temporaries.h"
#include "platform/base/tests/support.h"
#include "platform/base/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Text, ConvertsEveryLengthOfSequenceBothWays) {
  const std::string utf8 = "aЖ€🌞";
  EXPECT_EQ(toWide(utf8), L"aЖ€🌞");
  EXPECT_EQ(toUtf16(utf8), u"aЖ€🌞");
  EXPECT_EQ(toUtf8(L"aЖ€🌞"), utf8);
  EXPECT_EQ(toUtf8(u"aЖ€🌞"), utf8);
}

TEST(Text, ReplacesWhatIsNotUnicode) {
  EXPECT_EQ(toWide("\xC0\xAF!"), L"\uFFFD\uFFFD!");          // overlong
  EXPECT_EQ(toWide("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");  // surrogate
  EXPECT_EQ(toWide("a\xE2\x82"), L"a\uFFFD\uFFFD");          // cut short
  EXPECT_EQ(toUtf8(std::u16string{0xD800, u'x'}), "\uFFFDx");
}

TEST(Text, IsShortenedToWholeCharacters) {
  EXPECT_EQ(shortened("abcd", 4), "abcd");
  EXPECT_EQ(shortened("abcde", 4), "abc…");
  EXPECT_EQ(shortened("ab€de", 4), "ab…");   // a character that ends at the bound
  EXPECT_EQ(shortened("abc€e", 4), "abc…");  // and one that crosses it
}

TEST(NumberText, IgnoresTheLocale) {
  const test::DecimalCommaLocale locale;
  EXPECT_EQ(formatGeneral(1234567.0), "1.23457e+06");
  EXPECT_EQ(formatFixed(1234.5, 2), "1234.50");
  EXPECT_EQ(formatShortestFixed(4e-7), "0.0000004");
  EXPECT_EQ(parseDouble("+1.5e1"), 15.0);
  EXPECT_EQ(parseLeadingDouble("2.5,7"), 2.5);
  for (const char* bad : {"", "1,5", "+-1", "1 ", "nan", "1e999"}) EXPECT_FALSE(parseDouble(bad));
}

// Six digits are written without the general conversion where it can be done exactly; the text
// must be the same either way, also at the edges of that range and next to halfway.
TEST(NumberText, WritesSixDigitsAsTheGeneralConversionDoes) {
  const auto general = [](double value) {
    std::array<char, 64> buffer;
    const auto end =
        std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::general, 6);
    return std::string(buffer.data(), end.ptr);
  };
  std::vector<double> values = {0.0,      -0.0,      1e-4,      9.999995e-5, 0.000099999949,
                                0.1,      0.25,      1,         -1,          42,
                                100000,   123456.5,  123457.5,  999999.4,    999999.5,
                                999999.6, 1e6,       0.0999999, 0.09999995,  0.0999999949,
                                2.5e-4,   1.0000005, 0.3,       1e-5,        -314.159265};
  std::mt19937_64 random(7);
  for (int k = 0; k < 300'000; ++k) {
    const double decade = std::uniform_real_distribution<double>(-6, 7)(random);
    const double value = std::pow(10.0, decade) * (k % 2 ? 1 : -1);
    values.push_back(value);
    // Halfway between two texts of six digits, and a hair either side of it.
    const double unit = std::pow(10.0, std::floor(decade) - 5);
    const double tie = (std::floor(value / unit) + 0.5) * unit;
    values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9)});
  }
  for (const double value : values) {
    EXPECT_EQ(formatGeneral(value), general(value)) << std::hexfloat << value;
  }
}

TEST(Failure, SaysThatMemoryIsShortInOneVoice) {
  using std::errc;
  EXPECT_EQ(describeFailure(std::bad_alloc()), "There is not enough memory");
  EXPECT_EQ(describeFailure(std::bad_array_new_length()), "There is not enough memory");
  EXPECT_EQ(describeFailure(std::system_error(std::make_error_code(errc::not_enough_memory))),
            "There is not enough memory");
  EXPECT_EQ(describeFailure(std::make_exception_ptr(std::bad_alloc())),
            "There is not enough memory");
  EXPECT_EQ(describeFailure(std::runtime_error("Cannot write")), "Cannot write");
  EXPECT_EQ(describeFailure(std::make_exception_ptr(7)), "Unknown failure");
}

// Memory is plentiful, but the user may run no further process, which a thread counts as.
TEST(Failure, AThreadThatALimitOnProcessesKeepsFromStartingIsNotBlamedOnMemory) {
  if (geteuid() != 0) GTEST_SKIP() << "Only root may be counted as another user";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto startUnderTheLimit = [] {
    // Counted against another user, with root's access to the files kept and the powers that pass
    // the limit given up.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    const rlimit one{1, 1};
    if (syscall(SYS_capget, &header, data) != 0 || setrlimit(RLIMIT_NPROC, &one) != 0 ||
        setresuid(65534, 0, 0) != 0)
      std::_Exit(3);
    data[0].effective &= ~(1u << CAP_SYS_RESOURCE | 1u << CAP_SYS_ADMIN);
    if (syscall(SYS_capset, &header, data) != 0) std::_Exit(3);
    try {
      std::thread([] {}).join();
    } catch (const std::system_error& error) {
      std::fputs(describeFailure(error).c_str(), stderr);
      std::_Exit(1);
    }
    std::_Exit(2);
  };
  EXPECT_EXIT(startUnderTheLimit(), testing::ExitedWithCode(1),
              "^Cannot start a thread: there is not enough memory, or the limit on processes is "
              "reached$");
}

TEST(Files, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
  const TemporaryFolder folder;
  const fs::path path = folder.path() / toPath(L"дом.txt");
  writeFile(path, "old");

  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit tiny{16, limit.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  EXPECT_THAT([&] { writeFile(path, std::string(100, 'x')); },
              ThrowsMessage<std::runtime_error>(HasSubstr("дом.txt")));
  setrlimit(RLIMIT_FSIZE, &limit);

  EXPECT_EQ(readFile(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

TEST(Files, WritingGoesThroughALink) {
  const TemporaryFolder folder;
  fs::create_symlink("file", folder / "link");
  for (const char* content : {"while it dangles", "and afterwards"}) {
    writeFile(folder / "link", content);
    EXPECT_EQ(readFile(folder / "file"), content);
  }
  fs::create_symlink("loop", folder / "loop");
  EXPECT_THROW(writeFile(folder / "loop", ""), std::runtime_error);
  EXPECT_FALSE(readFile(folder.path()));
}

TEST(Files, AFileIsReadNoFurtherThanItsBoundWhateverSizeItStates) {
  const TemporaryFolder folder;
  const fs::path path = folder / "file";
  writeFile(path, "0123456789");
  EXPECT_EQ(readFileUpTo(path, 10), "0123456789");
  EXPECT_EQ(readFileUpTo(path, 9), std::nullopt);
  // It grows once its size has been told, as a file that is being written does.
  RegularFile growing(path);
  EXPECT_EQ(growing.statedSize(), 10u);
  std::ofstream(path, std::ios::app) << std::string(100, 'x');
  std::string bytes;
  EXPECT_TRUE(growing.read(bytes, 16));
  EXPECT_EQ(bytes, "0123456789xxxxxx");
  EXPECT_TRUE(growing.read(bytes, 1000));
  EXPECT_EQ(bytes.size(), 110u);
  // The system's own files state no size at all.
  EXPECT_THAT(readFileUpTo("/proc/self/status", 1 << 20), testing::Optional(HasSubstr("Pid:")));
  EXPECT_EQ(readFileUpTo("/proc/self/status", 16), std::nullopt);
  // Neither opening a FIFO nor reading it waits for a writer.
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(RegularFile(folder / "fifo").failure(), "it is a FIFO, not a regular file");
  EXPECT_EQ(readFileUpTo(folder / "fifo", 10), std::nullopt);
}

TEST(Files, AStringReservedForAFileIsNotGrownToFindItsEnd) {
  const TemporaryFolder folder;
  writeFile(folder / "file", std::string(100'000, 'x'));
  RegularFile file(folder / "file");
  std::string bytes;
  bytes.reserve(file.statedSize());
  const size_t capacity = bytes.capacity();
  EXPECT_TRUE(file.read(bytes, 1 << 20));
  EXPECT_EQ(bytes.size(), 100'000u);
  EXPECT_EQ(bytes.capacity(), capacity);
}

TEST(Files, ADraftIsNoMoreOpenThanTheFileThatItReplaces) {
  const TemporaryFolder folder;
  const auto accessTo = [](const fs::path& path) {
    struct stat file {};
    stat(path.c_str(), &file);
    return std::tuple(file.st_mode, file.st_uid, file.st_gid);
  };
  writeFile(folder / "file", "old");
  fs::permissions(folder / "file", fs::perms(0640));
  std::ignore = chown((folder / "file").c_str(), 12, 34);  // Only root may.
  const auto before = accessTo(folder / "file");
  streamFile(folder / "file", [&](std::ostream&) {
    for (const auto& file : fs::directory_iterator(folder.path())) {
      EXPECT_EQ(accessTo(file), before);
    }
  });
  EXPECT_EQ(accessTo(folder / "file"), before);
}

TEST(Files, AProcessCanEndInTheMidstOfAWriteAndLeaveNothing) {
  const fs::path name = fs::path(testing::TempDir()) / ("abandoned-" + std::to_string(getpid()));
  fs::create_directory(name);
  const auto endWhileWriting = [&] {
    setenv("TMPDIR", name.c_str(), 1);
    const TemporaryFolder folder;
    writeFile(folder / "whole", "text");
    streamFile(name / "half", [&](std::ostream&) {
      abandonTemporaries();
      std::_Exit(rmdir(name.c_str()) == 0 ? 0 : 1);
    });
  };
  // The child makes a folder of its own, as its process id is its own.
  EXPECT_EXIT(endWhileWriting(), testing::ExitedWithCode(0), "");
  fs::remove_all(name);
}

// As a signal may come when memory has run out.
TEST(Files, AProcessCanEndWithoutMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers reserve terabytes of address space";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs the test from its start, so it makes a folder of its own and checks it itself.
  const fs::path name = fs::path(testing::TempDir()) / ("short-" + std::to_string(getpid()));
  fs::create_directory(name);
  // More names than one reading of a folder takes, and folders within folders.
  const auto endWithoutMemory = [&] {
    setenv("TMPDIR", name.c_str(), 1);
    const TemporaryFolder folder;
    fs::create_directories(folder / "inner" / "empty");
    for (int file = 0; file < 100; ++file) {
      writeFile(folder / (std::string(40, 'f') + std::to_string(file)), "text");
      writeFile(folder / "inner" / std::to_string(file), "");
    }
    test::useUpMemory();
    abandonTemporaries();
    std::_Exit(rmdir(name.c_str()) == 0 ? 0 : 1);
  };
  EXPECT_EXIT(endWithoutMemory(), testing::ExitedWithCode(0), "");
  fs::remove_all(name);
}

// As the owner, who may not write to a read-only folder: root may, unless it gives that up.
void heedPermissions() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return;
  data[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
  syscall(SYS_capset, &header, data);
}

// The folder turns read-only while the file is written, so that its draft can neither take the
// file's name nor go away.
TEST(Files, AFailedWriteNamesADraftThatStays) {
  const fs::path name = fs::path(testing::TempDir()) / ("read-only-" + std::to_string(getpid()));
  fs::create_directory(name);
  const auto writeWhileTheFolderTurnsReadOnly = [&] {
    heedPermissions();
    try {
      streamFile(name / "file", [&](std::ostream&) { fs::permissions(name, fs::perms(0555)); });
    } catch (const std::runtime_error& error) {
      const fs::path draft = fs::directory_iterator(name)->path();
      std::_Exit(
          std::string(error.what()).ends_with(draft.string() + " stays, since it cannot be removed")
              ? 0
              : 1);
    }
    std::_Exit(2);
  };
  EXPECT_EXIT(writeWhileTheFolderTurnsReadOnly(), testing::ExitedWithCode(0), "");
  fs::permissions(name, fs::perms::owner_all);
  fs::remove_all(name);
}

struct Channel {
  int writer = -1;
  int reader = -1;
};

// A pipe of one page.
Channel pipeOfOnePage(int flags) {
  int ends[2];
  if (pipe2(ends, flags) != 0 || fcntl(ends[1], F_SETPIPE_SZ, 4096) < 0) return {};
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  return {ends[1], ends[0]};
}

// Which the listing writes without waiting.
Channel pipeWithoutWaiting() { return pipeOfOnePage(O_NONBLOCK); }
Channel pipeThatWaits() { return pipeOfOnePage(0); }

// One that passes the bytes as they are.
Channel terminal() {
  const int controller = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) return {};
  const int device = open(ptsname(controller), O_WRONLY | O_NOCTTY);
  termios mode{};
  if (device < 0 || tcgetattr(device, &mode) != 0) return {};
  cfmakeraw(&mode);
  tcsetattr(device, TCSANOW, &mode);
  return {device, controller};
}

// Whether the thread waits in a system call that writes or waits to write.
bool waitsToWrite(pid_t thread) {
  std::ifstream call("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  call >> number;
  return number == SYS_write || number == SYS_poll;
}

// A file stays once a whole line has told of it, and the end does not wait for a reader that is
// slow to take the rest, also where the write of the listing waits for the reader: as after a
// signal that ends the listing's wait for room, such as the one that asks for the end.
TEST(Files, AProcessThatEndsWhileFilesAreToldOfKeepsWhatWholeLinesName) {
  const fs::path name = fs::path(testing::TempDir()) / ("told-" + std::to_string(getpid()));
  // More lines than a terminal's buffer holds, and two of them more than a pipe of one page.
  std::string detour;
  while (detour.size() < 2500) detour += "./";
  std::vector<std::string> paths;
  for (int line = 0; line < 12; ++line) paths.push_back(name / detour / std::to_string(line));
  const auto endWhileTelling = [&](Channel (*make)()) {
    alarm(10);  // rather than wait for ever
    const Channel channel = make();
    if (channel.writer < 0) std::_Exit(2);
    // Made outside, since a temporary is made under the lock that writeFile takes too.
    for (const std::string& path : paths) writeFile(path, "");
    writeFile(name / "untold", "");
    std::deque<Temporary> files;
    for (const std::string& path : paths) files.emplace_back([&] { return path; });
    const Temporary untold([&] { return name / "untold"; });
    std::atomic<pid_t> lister = 0;
    std::thread([&] {
      lister = static_cast<pid_t>(syscall(SYS_gettid));
      std::vector<const Temporary*> kept;
      for (const Temporary& file : files) kept.push_back(&file);
      const KeptWhileTold telling(kept);
      listFiles(channel.writer, paths);
    }).detach();
    while (lister == 0 || !waitsToWrite(lister)) std::this_thread::yield();
    std::signal(SIGUSR1, [](int) {});  // which restarts what it interrupts
    syscall(SYS_tgkill, getpid(), lister.load(), SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    abandonTemporaries();
    std::string got;
    char piece[4096];
    for (ssize_t count; (count = read(channel.reader, piece, sizeof piece)) > 0;)
      got.append(piece, count);
    std::string whole;
    size_t listed = 0;
    for (const std::string& path : paths) {
      const bool isListed = got.starts_with(whole + path + '\n');
      if (isListed) whole += path + '\n';
      if (isListed != fs::exists(path)) std::_Exit(3);
      listed += isListed;
    }
    // Some lines were whole, and some not.
    std::_Exit(listed == 0 || listed == paths.size() ? 4 : 0);
  };
  for (const auto make : {pipeWithoutWaiting, pipeThatWaits, terminal}) {
    SCOPED_TRACE(make == terminal        ? "terminal"
                 : make == pipeThatWaits ? "pipe that waits"
                                         : "pipe");
    fs::create_directory(name);
    EXPECT_EXIT(endWhileTelling(make), testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(name / "untold"));
    fs::remove_all(name);
  }
}

TEST(Files, ATemporaryFolderIsPrivateAndGoesAway) {
  fs::path path;
  {
    const TemporaryFolder folder;
    path = folder.path();
    writeFile(folder / "file", "");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace platform
