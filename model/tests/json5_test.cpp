/*
 * Checks the conversion of JSON5 text to plain JSON: layout, values, syntax errors and damaged
 * input. `convert` returns the text together with the number of lines printed to stderr, as errors
 * show up there and not in the return value.
 */
#include <gtest/gtest.h>

#include "model/io/data_reader.h"
#include "platform/base/tests/support.h"

namespace SnapshotLib::IO {
namespace {

struct Conversion {
  std::string json;
  std::ptrdiff_t errorLines;
};

Conversion convert(const std::string& json5) {
  testing::internal::CaptureStderr();
  std::string json = DataReader::Json5_to_Json(json5);
  return {json, std::ranges::count(testing::internal::GetCapturedStderr(), '\n')};
}

// The layout that the converter gives an object with one member, so that cases need to name just
// the value.
std::string withMemberA(const std::string& value) { return "{\n     \"a\": " + value + "\n }"; }

TEST(Json5, IndentsByLevel) {
  // Comments and trailing commas disappear, and bare or single-quoted names get double quotes. An
  // object inside an array is laid out differently from one that is a member.
  EXPECT_EQ(convert("{a: 1, // one\n 'b': [true, {e: 'x'},], /* } */ $c: {d: null},}").json,
            "{\n"
            "     \"a\": 1,\n"
            "     \"b\": [true, {\n    \"e\": \"x\"\n}\n],\n"
            "     \"$c\":  {\n"
            "         \"d\": null\n"
            "     }\n"
            " }");
}

TEST(Json5, ConvertsValues) {
  const platform::test::DecimalCommaLocale locale;
  // Numbers are evaluated and printed with six significant digits: 010 is octal and gives 8, and
  // 12ab3 is read up to the first letter. A backslash before a line break joins the lines, and an
  // unknown escape such as \q loses its backslash.
  const std::pair<std::string, const char*> cases[] = {
      {"1e3", "1000"},
      {"12e8", "1200000000"},
      {"5e-1", "0.5"},
      {"-0x1E", "-30"},
      {"010", "8"},
      {"12ab3", "12"},
      {"+.5", "0.5"},
      {"1.2345678", "1.23457"},
      {"-Infinity", "-inf"},
      {"3e30", "3e+30"},
      {std::string(300, '9'), "1e+300"},
      {R"('say "//"')", R"("say \"//\"")"},
      {R"(`a "b" \" // c`)", R"("a \"b\" \" // c")"},
      {R"("c:\\")", R"("c:\\")"},
      {"'a\\\nb\\\r\nc\\\u2028d'", R"("abcd")"},
      {R"('it\'s \x41\u0042\v\q\n')", R"("it's \u0041\u0042\u000bq\n")"},
      {"`c:\\users\n\\``", R"("c:\\users\u000a`")"},
      {"// one\r1 // two\u2029", "1"},
  };
  for (const auto& [value, json] : cases) {
    const Conversion result = convert("{a: " + value + "}");
    EXPECT_EQ(result.json, withMemberA(json));
    EXPECT_EQ(result.errorLines, 0) << value;
  }
}

TEST(Json5, ASyntaxErrorIsReportedAndKeepsTheMembersBeforeIt) {
  for (const std::string rest :
       {", b 2, c: 3}", ", b: , c: 3}", ", b: nope}", ", b: 'open", " b: 2}", ", /* b: 2}"}) {
    // In each case the fault comes after the first member, which must survive in an object that is
    // properly closed.
    const Conversion result = convert("{a: 1" + rest);
    EXPECT_EQ(result.json, withMemberA("1")) << rest;
    EXPECT_EQ(result.errorLines, 1) << rest;
  }
  // Very deep nesting has to end in one reported error, not in a crash.
  EXPECT_EQ(convert("{a: " + std::string(200000, '[')).errorLines, 1);
}

TEST(Json5, SurvivesDamagedText) {
  std::mt19937 random(1);
  const std::string valid =
      R"({a: [1, -0x1F, .5e+3, {'b\u0041': `r"aw`}], /* c */ "d": {e: 'x\'', f: NaN} // g)";
  for (int i = 0; i < 3000; ++i) {
    // Damaged text may still be valid, hence none or one error, but never a series of them.
    ASSERT_LE(convert(platform::test::mutate(valid, random)).errorLines, 1);
  }
}

}  // namespace
}  // namespace SnapshotLib::IO
