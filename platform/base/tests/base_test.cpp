#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/base/files.h"
#include "platform/base/number_text.h"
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

TEST(NumberText, IgnoresTheLocale) {
  const test::DecimalCommaLocale locale;
  EXPECT_EQ(formatGeneral(1234567.0), "1.23457e+06");
  EXPECT_EQ(formatFixed(1234.5, 2), "1234.50");
  EXPECT_EQ(formatShortestFixed(4e-7), "0.0000004");
  EXPECT_EQ(parseDouble("+1.5e1"), 15.0);
  EXPECT_EQ(parseLeadingDouble("2.5,7"), 2.5);
  for (const char* bad : {"", "1,5", "+-1", "1 ", "nan", "1e999"}) EXPECT_FALSE(parseDouble(bad));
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
  writeFile(folder / "file", "old");
  fs::create_symlink("file", folder / "link");
  writeFile(folder / "link", "new");
  EXPECT_EQ(readFile(folder / "file"), "new");
  EXPECT_FALSE(readFile(folder.path()));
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
