/*
 * Tests how arguments become the static settings of CmdManager, and what a run prints or throws
 * for good and bad files. The settings are shared by the whole process, so the fixture saves them
 * when it is built and restores them before each parse and at its end.
 */
#include <gmock/gmock.h>

#include "engine/cmd/cmd_manager.h"
#include "engine/tests/in_empty_folder.h"
#include "engine/viewer/viewer.h"
#include "platform/base/tests/support.h"

namespace SnapshotLib::test {
namespace {

using Cmd::CmdManager;
using testing::EndsWith;

auto settings() {
  // A tuple of references: assigning to it writes all six settings, and converting it to Settings
  // copies their values.
  return std::tie(CmdManager::inputFile, CmdManager::outputFile, CmdManager::show,
                  CmdManager::projectionType, CmdManager::minSegmentsNumber,
                  CmdManager::maxSegmentsLength);
}

using Settings = std::tuple<std::string, std::string, bool, int, int, double>;

class CommandLine : public InEmptyFolder {
 protected:
  ~CommandLine() override { settings() = initial_; }

  Settings parse(std::vector<std::string> arguments) {
    settings() = initial_;
    // The first entry stays null, in the place of the program's name.
    std::vector<char*> argv(1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    CmdManager::parseArgs(static_cast<int>(argv.size()), argv.data());
    return settings();
  }

 private:
  Settings initial_ = settings();
};

TEST_F(CommandLine, TakesValidValuesAndIgnoresOthers) {
  // 0.5 must be read with its point even where the locale has a decimal comma.
  const platform::test::DecimalCommaLocale locale;
  // -show=0 does not undo -show=1, and the blank and the letters around 12 are dropped.
  EXPECT_EQ(parse({"-if=a=b.json", "-of", "-show=1", "-show=0", "-pt=2", "-sn= 12abc", "-sl=0.5"}),
            Settings("a=b.json", "-of", true, 2, 12, 0.5));
  // Option names are case-sensitive, and -pt=22 brings the type back to 1 even after a valid 2.
  EXPECT_EQ(parse({"-IF=a", "-show", "-pt=2", "-pt=22", "-sn=0", "-sl=1.5", "-sl=-0.2"}),
            Settings("", "", false, 1, 6, 0));
}

TEST_F(CommandLine, StopsAtAValueThatIsNoNumber) {
  EXPECT_THROW(parse({"-if=a", "-sn=abc", "-of=b"}), std::invalid_argument);
  // What came before the bad value is kept, and -of after it is not reached.
  EXPECT_EQ(Settings(settings()), Settings("a", "", false, 1, 6, 0));
  EXPECT_THROW(parse({"-sl="}), std::invalid_argument);
  EXPECT_THROW(parse({"-sn=99999999999"}), std::out_of_range);
  EXPECT_THROW(parse({"-sl=1e999"}), std::out_of_range);
}

TEST_F(CommandLine, TurnsToTheViewerOnlyWithAValidSceneAndWhenAsked) {
  platform::writeFile("good.json", "{}");
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"-if=good.json"}, "good.json\nReading end\n\n"},
      {{"-if=good.json", "-show=1"}, "Scene and shot views creating\n\n"}};
  for (const auto& [arguments, lastWords] : cases) {
    parse(arguments);
    EXPECT_THAT(outputOf(CmdManager::run), EndsWith(lastWords));
  }
}

TEST_F(CommandLine, FailsForABadDocumentAndWithoutADisplay) {
  platform::writeFile("good.json", "{}");
  platform::writeFile("bad.json", "{");
  // Without a display the last case, whose files are both valid, can fail only there.
  unsetenv("DISPLAY");
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"-if=bad.json"}, "bad.json: not a valid scene"},
      {{"-if=good.json", "-of=bad.json", "-show=1"}, "bad.json: not a valid shot"},
      {{"-if=good.json", "-of=good.json", "-show=1"}, "there is no display"}};
  for (const auto& [arguments, error] : cases) {
    parse(arguments);
    EXPECT_THAT([] { CmdManager::run(); }, testing::ThrowsMessage<std::runtime_error>(error));
  }
  EXPECT_THROW(View::Viewer::createImageFromShot(nullptr, "", 9, 9, 0, 1, 0, false),
               std::runtime_error);
}

}  // namespace
}  // namespace SnapshotLib::test
