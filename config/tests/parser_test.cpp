/*
 * Checks how a configuration file is opened, how its sections are found, and what reaches the log
 * and the message boxes. An unusable file ends in a fatal error with a message box, whereas a
 * missing section is only logged and its parameters give their defaults. takeLog removes the log
 * it reads, so each check sees just the lines written since the one before.
 */
#include "config/json/exception.h"
#include "config/tests/config_file.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class CfgParserTest : public ConfigFileTest {
 protected:
  // One problem has to show up in three places: thrown with a hint at the log, logged with a blank
  // line after it, and announced in a single message box.
  template <class Action>
  void expectFatal(const std::string& problem, Action action) {
    const std::string message = "File \"" + file_.string() + problem;
    EXPECT_EQ(fatal(action), message + ", see error log file");
    EXPECT_EQ(takeLog(), message + "\n\n");
    EXPECT_THAT(boxes_.take(), ElementsAre(Pair("see error log file", "")));
  }
};

TEST_F(CfgParserTest, AnUnusableFileIsFatal) {
  expectFatal(" not found", [&] { CfgParser(platform::toWidePath(file_).c_str(), L"EN"); });
  expectFatal(" is empty", [&] { open(""); });
  for (const std::string text : {"  ", "{a:}", "{a: 1e400}"}) {
    expectFatal(" is not valid JSON", [&] { open(text); });
  }
  // An array is valid JSON, so open succeeds and the error comes only when a section is asked for.
  open("[1]");
  expectFatal(" is not valid JSON", [&] { section(L"A"); });
}

TEST_F(CfgParserTest, FindsSectionsAndSubsections) {
  open("\uFEFF{A: {iN: 1, Sub: {iN: 2}},\r\n Секция: {iЧисло: 3}}");
  EXPECT_EQ(section(L"A")->ParamInt(L"iN", 0, L"", false), 1);
  EXPECT_EQ(section(L"A", L"Sub")->ParamInt(L"iN", 0, L"", false), 2);
  EXPECT_EQ(section(L"?Секция")->ParamInt(L"iЧисло??", 0, L"", false), 3);
  EXPECT_FALSE(std::filesystem::exists(log_));
}

TEST_F(CfgParserTest, AMissingSectionIsLoggedOnceAndGivesDefaults) {
  open("{A: {Null: null, Number: 1}, Null: null, Number: 1}");
  const struct {
    const wchar_t* name;
    const wchar_t* subsection;
    const char* logged;
  } cases[] = {
      {L"B", L"", "JSON does not contain section with key \"B\"\n"},
      {L"Number", L"Sub", "Section \"Number\" is not object\n"},
      {L"Null", L"Sub", "Section \"Null\" is not object\n"},
      {L"A", L"Sub", "Section \"A\" dont contains subsection \"Sub\"\n"},
      // A null is a section, though one without parameters.
      {L"Null", L"", "JSON does not contain a value by key \"iN\"\n"},
      {L"A", L"Null", "JSON does not contain a value by key \"iN\"\n"},
  };
  for (const auto& [name, subsection, logged] : cases) {
    EXPECT_EQ(section(name, subsection)->ParamInt(L"iN", 7, L"", false), 7);
    EXPECT_EQ(takeLog(), logged);
  }
  // A number is present but cannot serve as a section, so it throws and leaves no log line, unlike
  // the cases above.
  EXPECT_THROW(section(L"Number"), json::exception);
  EXPECT_THROW(section(L"A", L"Number"), json::exception);
  EXPECT_EQ(takeLog(), "");
  EXPECT_THAT(boxes_.take(), IsEmpty());
}

TEST_F(CfgParserTest, TheFirstProblemOfARunReplacesTheOldLog) {
  platform::writeFile(log_, "old\n");
  open("{A: {}}");
  section(L"A");
  EXPECT_EQ(platform::readFile(log_), "old\n");
  // B is the first problem and replaces the old text; C is added after it.
  section(L"B");
  section(L"C");
  EXPECT_EQ(takeLog(),
            "JSON does not contain section with key \"B\"\n"
            "JSON does not contain section with key \"C\"\n");
}

TEST_F(CfgParserTest, NamesTheLogAfterThePathUpToItsLastDot) {
  std::filesystem::create_directory(folder_ / "a.b");
  // In "a.b/cfg" the last dot belongs to the folder, so the cut falls there and the log lands
  // beside the folder, not in it.
  for (const auto& [name, logName] :
       {std::pair{"cfg", "cfg_errorLog.txt"}, {"a.b/cfg", "a_errorLog.txt"}}) {
    file_ = folder_ / name;
    open("{}");
    section(L"A");
    EXPECT_TRUE(std::filesystem::exists(folder_ / logName)) << name;
  }
}

}  // namespace
