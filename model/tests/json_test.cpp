/*
 * Checks the JSON nodes, the writer and the parser. Nodes are compared through the text that
 * `written` makes of them, and the parser tests record which malformed input is accepted and which
 * message the rest produces.
 */
#include <gtest/gtest.h>

#include "model/json/parser.h"
#include "model/json/writer.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"

namespace JsonDoc {
namespace {

// Nodes are built implicitly from plain values, and a pointer converts to bool, so a node's
// address could otherwise slip in as a value.
static_assert(!std::is_convertible_v<Node::Type, Node> && !std::is_convertible_v<Node*, Node>);

std::string written(const Node& node, const Format& format = {}) {
  // The old content shows that the writer replaces the string and does not append to it.
  std::string text = "to be replaced";
  Writer(format).writeString(node, text);
  return text;
}

TEST(JsonNode, AChangeNeverShowsThroughAnotherHandle) {
  Node value = 1;
  Node inner = object();
  inner.add("a", value);
  Node outer = array();
  outer.add(inner);
  // Handles may share content, so this one has to keep the state from before the changes below.
  const Node before = outer;

  value = "changed";
  inner.getNamedNode("a").second = 2.5;
  // Adding the list to itself nests a copy, and appending it repeats its items, which gives four.
  // Removing the first and clearing the next leaves an empty list, the object and the nested copy.
  outer.add(outer);
  outer.append(outer);
  outer.remove(0);
  outer.begin()->second.clear();

  EXPECT_EQ(written(before), R"([{"a":1}])");
  EXPECT_EQ(written(inner), R"({"a":2.5})");
  EXPECT_EQ(written(outer), R"([[],{"a":1},[{"a":1}]])");
}

TEST(JsonNode, TheWrongTypeGivesDefaultsAndChangesNothing) {
  Node list = Parser().parseString(R"([2.9, "7"])");
  // The node stays an array: neither a number nor a named member is accepted.
  list = 5;
  list.add("name", 1);
  EXPECT_EQ(list.getCount(), 2u);
  EXPECT_EQ(list.get(0).toInt(), 2);
  EXPECT_FALSE(list.get(0).isInteger());
  // A string is not converted to a number even if it holds one, so the given default comes back.
  EXPECT_EQ(list.get(1).toInt(-1), -1);
  EXPECT_FALSE(list.get("") || list.get(2));
  EXPECT_EQ(list.get(0), Node(2.9));
  // Numbers are equal by value, but two separate arrays differ even when both are empty.
  EXPECT_NE(array(), array());
}

TEST(JsonWriter, BreaksLinesInObjectsOnlyAndEscapesNames) {
  Node root = object();
  root.add("a\"\\", 1234567.0);
  root.add("b", Parser().parseString(R"([true, null, "x\"y/\n"])"));
  const std::string text = written(root, {.newline = true, .spacing = true});
  EXPECT_EQ(text,
            "{\n"
            R"("a\"\\": 1.23457e+06,)"
            "\n"
            R"("b": [true,null,"x\"y\/\n"])"
            "\n}");
  // Reading the text back must undo the escapes in the name.
  EXPECT_TRUE(Parser().parseString(text).has("a\"\\"));
}

TEST(JsonWriter, TellsWhetherTheFileWasWritten) {
  const platform::TemporaryFolder folder;
  EXPECT_TRUE(Writer().writeFile(array(), folder / "a.json"));
  EXPECT_TRUE(Parser().parseFile(folder / "a.json").isArray());
  EXPECT_FALSE(Writer().writeFile(array(), folder / "missing/a.json"));
  // Opening succeeds here and the writing fails, unlike in the missing folder above.
  EXPECT_FALSE(Writer().writeFile(array(), "/dev/full"));
}

TEST(JsonParser, IsLenient) {
  // Numbers keep their spelling, and spaces inside them are dropped, so 1 2 becomes 12. Without a
  // colon, a string becomes a value with an empty name. Of two outermost arrays the last one
  // counts, and an unclosed one gives nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"[TRUE, Null, 1e5, -2.5, 1E+3, 1 2]", "[true,null,1e5,-2.5,1E+3,12]"},
      {R"({"a" 1,})", R"({"":"a","":1})"},
      {"[1, /* ] */ 2] // [", "[1,2]"},
      {R"(["\\", "\u0041"])", R"(["\\","\\u0041"])"},
      {"[1] [2]", "[2]"},
      {"[[1]", ""},
  };
  for (const auto& [text, result] : cases) EXPECT_EQ(written(Parser().parseString(text)), result);
}

TEST(JsonParser, SaysWhyItFails) {
  // A trailing comma is an error in an array, though the lenient cases accept it in an object.
  const std::pair<std::string, const char*> cases[] = {
      {"[1,]", "Extra comma in array"},
      {"}", "Found end of object or array without beginning"},
      {"[}", "Mismatched end and beginning of object"},
      {"{]", "Mismatched end and beginning of array"},
      {"1", "Outermost node must be an object or array"},
      {"{1: 2}", "A name has to be a string"},
      {"[tru]", "Unknown token: tru"},
      {"[1e]", "Unknown token: 1e"},
      {"[--1]", "Unknown token: --1"},
      {std::string(200000, '[') + std::string(200000, ']'),
       "Objects and arrays are nested too deeply"},
  };
  for (const auto& [text, error] : cases) {
    // A new parser for each text, so that no message is left over from the case before.
    Parser parser;
    EXPECT_FALSE(parser.parseString(text));
    EXPECT_EQ(parser.getError(), error);
  }
}

}  // namespace
}  // namespace JsonDoc
