/*
 * Checks a JSON5 reader and the value tree it returns, mostly by comparing short texts.
 * expectOutcomes sends each source through outcome, which gives the dump of a parsed document or
 * the error text of a refused one, so both kinds of result fit in one table. The number tests go
 * on to asDouble and asInt, since a text alone would not prove that a value is kept exactly. The
 * last test builds its values by hand, without the parser.
 */
#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <map>
#include <stdexcept>

#include "config/json/parser5.h"
#include "platform/base/number_text.h"
#include "platform/base/tests/support.h"

namespace {

using namespace std::string_literals;
using json::value_type;
using json::parser5::parse;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

using Cases = std::initializer_list<std::pair<std::string, std::string>>;

// A compact form with sorted keys and plain strings in angle brackets.
std::string dump(json::value value) {
  std::string text;
  switch (value.type()) {
    case value_type::null:
      return "null";
    case value_type::string:
      // String values are held in an escaped form, as the asString check in ReadsStrings shows, so
      // the escapes are undone here. Keys are held decoded and are printed as they are.
      return '<' + json::unescape(value.asString()) + '>';
    case value_type::array:
      for (const json::value& element : value.asArray()) text += dump(element) + ';';
      return '[' + text + ']';
    case value_type::object:
      // The copy into a std::map puts the keys in order, so an expected text does not depend on
      // the order in which the object yields its members.
      for (const auto& [key, member] : std::map(value.asObject().begin(), value.asObject().end())) {
        text += key + '=' + dump(member) + ';';
      }
      return '{' + text + '}';
    default:
      return value.text();
  }
}

// The dump of a valid document, or the error text of an invalid one.
std::string outcome(const std::string& source) {
  std::string error;
  const std::optional<json::value> root = parse(source, &error);
  return root ? dump(*root) : error;
}

void expectOutcomes(Cases cases) {
  for (const auto& [source, expected] : cases) EXPECT_EQ(outcome(source), expected) << source;
}

TEST(Json5Reader, ReadsStructureCommentsAndWhiteSpace) {
  // An empty key is allowed and sorts first; of two equal keys the later one wins; a carriage
  // return or U+2028 ends a line comment. A NUL ends the input, and that source needs the s suffix
  // to keep the bytes after it.
  expectOutcomes({
      {"{a: [true, false, null,], 'b c': {}, \"\": [[]],}",
       "{=[[];];a=[true;false;null;];b c={};}"},
      {"{k: 'first', k: 'second'}", "{k=<second>;}"},
      {"/***/ [ /* * / */ 0 // ]\r, 0 // ]\u2028] // end", "[0;0;]"},
      {"\uFEFF\t\v\f\u00A0\u1680\u2003\u2029\u202F\u3000null", "null"},
      {"{}\0 not read"s, "{}"},
      {"[ // \xEF\xF0\xE8\n]", "[]"},
  });
}

TEST(Json5Reader, ReadsStrings) {
  // A lone half of a surrogate pair becomes U+FFFD. A backslash before a line end removes both,
  // with \r\n counting as one line end, and \0 adds nothing to the text.
  expectOutcomes({
      {R"('\b\f\n\r\t\v\'"\\n\/\q')", "<\b\f\n\r\t\v'\"\\n/q>"},
      {R"("x\u00e9y\xE9\uD83D\uDE00")", "<xéyé\U0001F600>"},
      {R"("\uD83Dx\uDE00")", "<\uFFFDx\uFFFD>"},
      {"'a\\\nb\\\r\nc\\\rd\\\u2028e\\0f'", "<abcdef>"},
      {"'\u2028\u2029'", "<\u2028\u2029>"},
      {R"({"a\n\\": 0})", "{a\n\\=0;}"},
  });
  // The stored form escapes a double quote even though the source, being in single quotes, did
  // not.
  EXPECT_EQ(parse(R"('\t"\\')")->asString(), R"(\t\"\\)");
}

TEST(Json5Reader, TakesIdentifierCharactersFromUnicode10) {
  expectOutcomes({
      {"{$_a1$: 0, _: 0, null: 0}", "{$_a1$=0;_=0;null=0;}"},
      {"{ключ\u0301\u200C\u200D\u0663: 0}", "{ключ\u0301\u200C\u200D\u0663=0;}"},
      {R"({\u0061b\u0031: 0})", "{ab1=0;}"},
      {"{\u0860\U0001B002: 0}", "{\u0860\U0001B002=0;}"},  // Both new in 10.0.
  });
  // A letter and a mark of 11.0, and a mark in first place.
  for (const char* source : {"{\u0560: 0}", "{a\u07FD: 0}", "{\u0301: 0}"}) {
    EXPECT_THAT(outcome(source), StartsWith("JSON5: [Invalid Char]")) << source;
  }
}

void expectNumberTexts() {
  // Six decimals are the usual form of a number that is not a plain integer. 0.0000004 would turn
  // into 0.000000 that way, so it keeps its own digits. A plain -0 loses its sign, while -0.0
  // keeps it.
  expectOutcomes({
      {"[12.5, .5, 5., +1]", "[12.500000;0.500000;5.000000;1.000000;]"},
      {"[-0x1F, 0Xa, 1e3, 5.E-1, 0e+1]", "[-31.000000;10.000000;1000.000000;0.500000;0.000000;]"},
      {"[0, -0, -0.0, 1e20]", "[0;0;-0.000000;100000000000000000000.000000;]"},
      {"[Infinity, -Infinity, +NaN, -NaN]", "[inf;-inf;nan;nan;]"},
      {"[0.0000004, -1.23456789]", "[0.0000004;-1.23456789;]"},
  });
  EXPECT_EQ(parse("12.5")->asDouble(), 12.5);
}

TEST(Json5Reader, HoldsNumbersAsTheSameTextUnderEveryLocale) {
  expectNumberTexts();
  const platform::test::DecimalCommaLocale locale;
  expectNumberTexts();
}

TEST(Json5Reader, KeepsEveryDoubleExactlyAndRefusesWhatNoneCanHold) {
  // The fixed seed gives the same bit patterns on each run, spread over the whole range of
  // exponents.
  std::mt19937_64 random(1);
  for (int i = 0; i < 5000; ++i) {
    const auto number = std::bit_cast<double>(random());
    // A NaN is unequal even to itself, so the comparison below could not hold for it.
    if (!std::isfinite(number)) continue;
    // Seventeen significant digits identify a double, so the value read back has to be equal, not
    // just close.
    ASSERT_EQ(parse(platform::formatGeneral(number, 17))->asDouble(), number);
  }
  EXPECT_EQ(parse("5e-324")->asDouble(), 5e-324);
  // The first number is too large and the second too small for a double. Both leave parse as an
  // exception, not as an error text.
  for (const char* source : {"1e400", "[1e-400]"}) {
    EXPECT_THAT([&] { parse(source); },
                ThrowsMessage<std::out_of_range>(StrEq("stod argument out of range")));
  }
}

TEST(Json5Reader, NamesTheUnexpectedCharacterAndItsColumn) {
  // Columns count characters from 1, and an empty token stands for the end of the input: "1e+"
  // breaks off after three characters, so its error is at column 4.
  const struct {
    const char* source;
    std::string token;
    int column;
  } cases[] = {
      {"[,1]", ",", 2},    {"{,}", ",", 2},     {"[1,,]", ",", 4},        {"[1 2]", "2", 4},
      {"[1}", "}", 3},     {"{a 1}", "1", 4},   {"{a:}", "}", 4},         {"{1:1}", "1", 2},
      {"{a-b:1}", "-", 3}, {"{\\x:1}", "x", 3}, {"{} x", "x", 4},         {"00", "0", 2},
      {"-.e1", "e", 3},    {"1e+", "", 4},      {"1e+-1", "-", 4},        {"0x", "", 3},
      {"0x1.8", ".", 4},   {"1x1", "x", 2},     {"- 1", " ", 2},          {"-+1", "+", 2},
      {"trUe", "U", 4},    {"Inf", "", 4},      {"'a''b'", "'", 4},       {"'a\nb'", "\n", 3},
      {"'a\r'", "\r", 3},  {"'a", "", 3},       {"'\\", "", 3},           {"'\\1'", "1", 3},
      {"'\\01'", "1", 4},  {"'\\xAg'", "g", 5}, {"'\\u12'", "'", 6},      {"/x", "x", 2},
      {"/*/", "", 4},      {"0 /* *", "", 7},   {"\u200B0", "\u200B", 1}, {"\xF0\x9F", "\uFFFD", 1},
  };
  for (const auto& [source, token, column] : cases) {
    EXPECT_THAT(outcome(source),
                StartsWith("JSON5: [Invalid Char] Unexpected token '" + token +
                           "'\nat line 1, column " + std::to_string(column) + '\n'));
  }
  // Here the input ends between tokens, which is reported as Invalid EOF. An end inside a token,
  // such as "1e+" above, is an Invalid Char with an empty token.
  for (const char* source : {"", " // c", "[", "[1", "[1,", "{", "{a", "{a:", "{a:1"}) {
    EXPECT_THAT(outcome(source), StartsWith("JSON5: [Invalid EOF]")) << source;
  }
}

TEST(Json5Reader, ShowsTheLineOfAnErrorWithACaret) {
  expectOutcomes({
      {"['я', ?23456789]",
       "JSON5: [Invalid Char] Unexpected token '?'\nat line 1, column 7\n['я', ?2345\n      ^\n\n"},
      {"{\n a: ?,\n}",
       "JSON5: [Invalid Char] Unexpected token '?'\nat line 2, column 5\n a: ?,\n\n    ^\n\n"},
      {R"({\u0031:0})",
       "JSON5: [Invalid Identifier] \nat line 1, column 8\n{\\u0031:0}\n      ^\n\n"},
      {"", "JSON5: [Invalid EOF] \nat line 1, column 1\n\n^\n\n"},
  });
}

TEST(Json5Reader, RefusesNestingThatWouldOverflowTheStack) {
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{a:";
    return text + "0" + std::string(depth, '}');
  };
  const std::optional<json::value> deepest = parse(nested(json::parser5::kMaxNesting));
  ASSERT_TRUE(deepest);
  // The copy sends the deepest allowed tree through copying and destruction as well as parsing.
  EXPECT_TRUE(json::value(*deepest).find("a"));
  EXPECT_FALSE(parse(nested(json::parser5::kMaxNesting + 1)));
  EXPECT_FALSE(parse(std::string(1'000'000, '[') + std::string(1'000'000, ']')));

  // The limit is on depth, not on the number of containers: more than kMaxNesting arrays side by
  // side must pass, so a closed one may no longer count.
  std::string siblings;
  for (int i = 0; i <= json::parser5::kMaxNesting; ++i) siblings += "[],";
  EXPECT_TRUE(parse('[' + siblings + ']'));
}

TEST(JsonValue, ConvertsToIntByTruncationWithinRange) {
  EXPECT_EQ(parse("12.9")->asInt(), 12);
  EXPECT_EQ(parse("-0.5")->asInt(), 0);
  EXPECT_EQ(parse("-2147483648")->asInt(), INT32_MIN);
  EXPECT_THAT([] { parse("2147483648")->asInt(); },
              ThrowsMessage<std::out_of_range>(StrEq("stoi argument out of range")));
  // An infinity is a number to asDouble but not to asInt, and it gives a different exception from
  // a finite number out of range.
  EXPECT_THAT([] { parse("Infinity")->asInt(); },
              ThrowsMessage<std::invalid_argument>(StrEq("invalid stoi argument")));
  EXPECT_EQ(parse("-Infinity")->asDouble(), -INFINITY);
}

TEST(JsonValue, OnlyANullTurnsIntoAContainer) {
  json::value tree;
  // Indexing makes the null tree an object and adds a null member, which asArray then makes an
  // array. On the next line indexing alone is enough to leave "nothing" behind as a null.
  tree["list"].asArray().push_back(json::value("x"));
  tree["nothing"];
  // The original is cleared after the copy is taken, so the dump shows that the two share no
  // elements.
  const json::value copy = tree;
  tree["list"].asArray().clear();
  EXPECT_EQ(dump(copy), "{list=[<x>;];nothing=null;}");

  json::value flag(value_type::boolean, "true");
  const auto throws = [](const char* text) { return ThrowsMessage<json::exception>(StrEq(text)); };
  EXPECT_THAT([&] { flag.asArray(); }, throws("Wrong Type"));
  EXPECT_THAT([&] { flag.asString(); }, throws("Wrong Type"));
  EXPECT_THAT([&] { flag.asDouble(); }, throws("Wrong Type"));
  EXPECT_THAT([&] { flag["key"]; }, throws("Wrong Type or data empty"));
  EXPECT_EQ(dump(flag), "true");
  EXPECT_STREQ(json::exception("").what(), "Unknown exception");
}

}  // namespace
