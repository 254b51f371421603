/*
 * Parses a JSON text in one pass into a flat vector of nodes, with the texts of keys and strings
 * kept in a second vector. The constructor feeds the parser's events to a builder, which appends a
 * node per event and fills in the end of a container once its content is complete. That end lets a
 * reader step from one sibling to the next without visiting what lies between. A JsonValue is only
 * a pointer to the input and a node position, so the input must outlive its values and stay where
 * it is. Errors leave as FileException, with a line and column while parsing or a path through the
 * nodes afterwards.
 */
#include "platform/host/file/json_input.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Host {
namespace {

// Stands as the end of a container that is still open. The constructor refuses texts of this many
// bytes or more, which keeps node positions within 32 bits.
constexpr std::uint32_t kUnfinished = std::numeric_limits<std::uint32_t>::max();

// Each node but the root follows one of these characters.
size_t mostNodesIn(std::string_view text) {
  // These characters count inside strings too, so the result is an upper bound: [1,2] gives 1 + 2
  // = 3 for its three nodes, but [] gives 2 for its one.
  const auto opensNode = [](char c) { return c == ',' || c == '[' || c == '{' || c == ':'; };
  return 1 + std::ranges::count_if(text, opensNode);
}

std::string lineAndColumn(std::string_view text, size_t charactersRead) {
  const std::string_view read = text.substr(0, charactersRead);
  const size_t lineStart = read.rfind('\n') + 1;
  return "line " + std::to_string(1 + std::ranges::count(read, '\n')) + ", column " +
         std::to_string(charactersRead - lineStart);
}

// The parser takes a NUL byte outside a string for the end of the text, and would say so, or
// accept the text before it; JSON holds one only escaped within a string.
constexpr std::string_view kNulByte = "unexpected NUL byte";

// The parser also counts the end of the text as a character read, so the count can exceed the size
// and has to be checked before indexing.
bool stoppedAtNul(std::string_view text, size_t charactersRead) {
  return charactersRead >= 1 && charactersRead <= text.size() && text[charactersRead - 1] == '\0';
}

// Drops the library's error code, and the position that only some of its messages carry.
std::string_view reasonOf(const nlohmann::json::exception& error) {
  std::string_view reason = error.what();
  reason.remove_prefix(reason.find("] ") + 2);
  if (reason.starts_with("parse error")) reason.remove_prefix(reason.find(": ") + 2);
  return reason;
}

}  // namespace

// Receives the parser's events.
class JsonInput::Builder {
 public:
  Builder(JsonInput& input, std::string_view text) : input_(input), text_(text) {}

  bool null() { return add(Kind::Null); }
  bool boolean(bool value) { return add(Kind::Bool, value); }
  // All numbers are kept as double, so whole numbers beyond 2^53 may be rounded.
  bool number_integer(std::int64_t value) { return add(Kind::Number, static_cast<double>(value)); }
  bool number_unsigned(std::uint64_t value) {
    return add(Kind::Number, static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) { return add(Kind::Number, value); }
  // JSON text has no binary values; returning false would stop the parser.
  bool binary(nlohmann::json::binary_t&) { return false; }
  // A key becomes an ordinary String node directly before its value, which is why key + 1 is the
  // value's position elsewhere.
  bool key(std::string& text) { return string(text); }
  bool start_object(size_t) { return open(Kind::Object); }
  bool start_array(size_t) { return open(Kind::Array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool string(std::string& text) {
    add(Kind::String);
    // The index replaces the number that add() put into the union, and is taken before the push so
    // that it names the new string.
    input_.nodes_.back().stringIndex = input_.strings_.size();
    input_.strings_.push_back(text);
    return true;
  }

  bool parse_error(size_t position, const std::string&, const nlohmann::json::exception& error) {
    const std::string_view reason = reasonOf(error);
    // A NUL inside a string also stops the parser, but with a message of its own about escaping,
    // which is kept.
    const bool atNul = stoppedAtNul(text_, position) && reason.find("end of input") != reason.npos;
    failAt(position, atNul ? kNulByte : reason);
  }

  [[noreturn]] void failAt(size_t charactersRead, std::string_view problem) const {
    throw FileException(input_.name_ + ": " + lineAndColumn(text_, charactersRead) + ": " +
                        std::string(problem));
  }

 private:
  bool add(Kind kind, double number = 0) {
    std::vector<Node>& nodes = input_.nodes_;
    // The parent is the innermost open container; the root has none. An object counts its keys as
    // well as its values here, so the count is a number of items only for arrays.
    if (!open_.empty()) ++nodes[open_.back()].childCount;
    // For a scalar the end is simply the next position. open() and close() replace it for
    // containers.
    nodes.push_back({kind, static_cast<std::uint32_t>(nodes.size() + 1), {number}});
    return true;
  }

  bool open(Kind kind) {
    add(kind);
    // Being larger than any position, this end lets pathTo() descend into open containers, so
    // fail() works in the middle of parsing.
    input_.nodes_.back().end = kUnfinished;
    input_.nodes_.back().childCount = 0;
    open_.push_back(input_.nodes_.size() - 1);
    // Checked after the push, so 100 levels pass and the 101st is refused.
    if (open_.size() > kDeepestNesting) input_.fail(open_.back(), "nested too deeply");
    return true;
  }

  bool close() {
    // All content has been appended by now, so the next free position is the end; an empty
    // container ends right after itself.
    input_.nodes_[open_.back()].end = static_cast<std::uint32_t>(input_.nodes_.size());
    open_.pop_back();
    return true;
  }

  JsonInput& input_;
  std::string_view text_;
  std::vector<size_t> open_;
};

JsonInput::JsonInput(std::string_view text, std::string name) : name_(std::move(name)) {
  if (text.empty()) throw FileException(name_ + ": the file is empty");
  if (text.size() >= kUnfinished) throw FileException(name_ + ": the file is too large");
  nodes_.reserve(mostNodesIn(text));
  Builder builder(*this, text);
  // The result needs no check, since parse_error() throws instead of returning.
  nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
  // Reached only when the parser accepted the text, so a NUL found here is one that it took for
  // the end. Adding 1 turns the index into a count of characters read.
  if (const size_t nul = text.find('\0'); nul != text.npos) builder.failAt(nul + 1, kNulByte);
}

JsonValue JsonInput::root() const { return {*this, 0}; }

// Walks down from the root, at each level skipping the siblings that end at or before the
// position. In {"a":[5,6]} the nodes are object 0, key 1, array 2 and numbers 3 and 4: position 4
// leads through value 2 ("a"), then past 3 to 4, giving "a[1]". The position must be that of a
// value, since keys are stepped over and would never be met.
std::string JsonInput::pathTo(size_t position) const {
  std::string path;
  for (size_t holder = 0; holder != position;) {
    const bool inObject = nodes_[holder].kind == Kind::Object;
    const size_t keyLength = inObject ? 1 : 0;
    size_t child = holder + 1 + keyLength;
    size_t index = 0;
    for (; nodes_[child].end <= position; ++index) child = nodes_[child].end + keyLength;
    if (inObject) {
      path += (path.empty() ? "" : ".") + stringAt(child - 1);
    } else {
      path += '[' + std::to_string(index) + ']';
    }
    holder = child;
  }
  return path.empty() ? "top level" : path;
}

void JsonInput::fail(size_t position, const std::string& problem) const {
  throw FileException(name_ + ": " + pathTo(position) + ": " + problem);
}

bool JsonValue::toBool() const { return node(Kind::Bool).number != 0; }

double JsonValue::toDouble() const { return node(Kind::Number).number; }

int JsonValue::toInt() const {
  using Limits = std::numeric_limits<int>;
  const double value = toDouble();
  // Both limits are exact as doubles, so 3.0 passes while 3.5 and 2147483648 are refused. The
  // range must be checked before the cast, which is undefined for values that do not fit.
  if (value != std::trunc(value) || value < Limits::min() || value > Limits::max()) {
    fail("expected a whole number of at most 32 bits");
  }
  return static_cast<int>(value);
}

// The reference points into the input's own strings and lives as long as they do.
const std::string& JsonValue::toString() const {
  return input_->strings_[node(Kind::String).stringIndex];
}

// Callers may cast the result to an enum, so the order of the names must then match that of the
// enumerators.
size_t JsonValue::toChoice(std::span<const std::string_view> names) const {
  const auto found = std::ranges::find(names, toString());
  if (found != names.end()) return static_cast<size_t>(found - names.begin());
  std::string problem = "expected one of";
  for (const std::string_view name : names) problem.append(" \"").append(name).append("\"");
  fail(problem);
}

size_t JsonValue::size() const { return node(Kind::Array).childCount; }

std::optional<JsonValue> JsonValue::find(std::string_view key) const {
  std::optional<JsonValue> found;
  // Runs through all members even after a match, to notice a repeated key. Nulls are skipped
  // before that test, so {"a":null,"a":1} finds 1.
  forEachMember([&](const std::string& name, JsonValue value) {
    if (name != key || input_->nodes_[value.position_].kind == Kind::Null) return;
    if (found) value.fail("the key is repeated");
    found = value;
  });
  return found;
}

JsonValue JsonValue::operator[](std::string_view key) const {
  if (const std::optional<JsonValue> member = find(key)) return *member;
  // Reported at the object, as there is no member to point to; a member that is null ends up here
  // too.
  fail("\"" + std::string(key) + "\" is missing");
}

// The typed readers pass through this check before they touch the union, whose valid member
// depends on the kind. The names must stay in the order of Kind.
const JsonInput::Node& JsonValue::node(Kind expected) const {
  static constexpr const char* kKindNames[] = {"null",   "true or false", "a number",
                                               "a text", "an array",      "an object"};
  const JsonInput::Node& node = input_->nodes_[position_];
  if (node.kind != expected) {
    fail(std::string("expected ") + kKindNames[static_cast<int>(expected)]);
  }
  return node;
}

}  // namespace Host
