#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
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
  EXPECT_EQ(describeFailure(std::make_exception_ptr(
                std::system_error(std::make_error_code(errc::resource_unavailable_try_again)))),
            "There is not enough memory to start a thread");
  EXPECT_EQ(describeFailure(std::runtime_error("Cannot write")), "Cannot write");
  EXPECT_EQ(describeFailure(std::make_exception_ptr(7)), "Unknown failure");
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
    streamFile(name / "half", [](std::ostream&) {
      abandonTemporaries();
      std::_Exit(0);
    });
  };
  EXPECT_EXIT(endWhileWriting(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(fs::remove_all(name), 1u);
}

// As a signal may come when memory has run out.
TEST(Files, AProcessCanEndWithoutMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers reserve terabytes of address space";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto endWithoutMemory = [] {
    test::useUpMemory();
    abandonTemporaries();
    std::_Exit(0);
  };
  EXPECT_EXIT(endWithoutMemory(), testing::ExitedWithCode(0), "");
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

// A file stays once a whole line has told of it, and the end does not wait for a reader that is
// slow to take the rest.
TEST(Files, AProcessThatEndsWhileFilesAreToldOfKeepsWhatWholeLinesName) {
  const fs::path name = fs::path(testing::TempDir()) / ("told-" + std::to_string(getpid()));
  fs::create_directory(name);
  // Two such lines are more than a pipe of one page holds.
  std::string detour;
  while (detour.size() < 2500) detour += "./";
  const std::vector<std::string> paths = {(name / detour / "first").string(),
                                          (name / detour / "second").string()};
  const auto endWhileTelling = [&] {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_NONBLOCK) != 0 || fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096) < 0) {
      std::_Exit(2);
    }
    // Made outside, since a temporary is made under the lock that writeFile takes too.
    for (const std::string& path : paths) writeFile(path, "");
    writeFile(name / "untold", "");
    const Temporary first([&] { return paths[0]; });
    const Temporary second([&] { return paths[1]; });
    const Temporary untold([&] { return name / "untold"; });
    std::thread([&] {
      const Temporary* const kept[] = {&first, &second};
      const KeptWhileTold telling(kept);
      listFiles(pipeEnds[1], paths);
    }).detach();
    int waiting = 0;
    while (waiting <= static_cast<int>(paths[0].size())) ioctl(pipeEnds[0], FIONREAD, &waiting);
    abandonTemporaries();
    std::string got(2 * waiting, '\0');
    got.resize(
        static_cast<size_t>(std::max<ssize_t>(read(pipeEnds[0], got.data(), got.size()), 0)));
    std::_Exit(got == paths[0] + '\n' ? 0 : 1);
  };
  EXPECT_EXIT(endWhileTelling(), testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::exists(paths[0]));
  EXPECT_FALSE(fs::exists(paths[1]));
  EXPECT_FALSE(fs::exists(name / "untold"));
  fs::remove_all(name);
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
