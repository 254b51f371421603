/*
 * Rewrites JSON5 text as JSON in three steps. Comments are first overwritten with spaces, which
 * keeps positions the same; a recursive reader then builds a tree of values whose names and
 * scalars are already in output form; last, the tree is written with indentation. A syntax error
 * stops the reader by an exception, and the tree read so far is still written. The reader works on
 * views into the blanked text, so that text must outlive it.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>

#include "model/io/data_reader.h"
#include "platform/base/number_text.h"

namespace SnapshotLib::IO {
namespace {

// Reading and writing recurse once per level.
constexpr int kMaxDepth = 500;

constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";
constexpr std::string_view kDigits = "0123456789";
// The first sixteen double as a table from a value to its digit, so they must stay in order.
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
// Letters that stray into a decimal number end its value but are no error. "e" starts the exponent.
constexpr std::string_view kDecimalRun = "0123456789abcdfxABCDF";

struct Value {
  enum class Kind { Scalar, Object, Array };

  // With its quotes and escapes in JSON form; empty for the root and for array elements.
  std::string name;
  Kind kind = Kind::Scalar;
  std::string json;  // Of a scalar.
  std::vector<Value> children;
};

// Carries no position: the handler asks the reader, which is made outside the try block.
struct SyntaxError {
  const char* reason;
};

bool isOneOf(std::string_view set, char c) { return set.find(c) != set.npos; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The position of the quote that closes the string opened at `start`, or npos.
size_t closingQuote(std::string_view text, size_t start) {
  // A backslash takes the next character with it, so \" does not close the string.
  for (size_t i = start + 1; i < text.size(); i += text[i] == '\\' ? 2 : 1) {
    if (text[i] == text[start]) return i;
  }
  return text.npos;
}

// The length of the line end that the text starts with, or 0.
size_t lineEndLength(std::string_view text) {
  // \r\n comes before \r, or a pair would count as two line ends.
  for (const std::string_view end : {"\r\n", "\r", "\n", "\u2028", "\u2029"}) {
    if (text.starts_with(end)) return end.size();
  }
  return 0;
}

// The position behind the comment opened at `start`, or npos when it is never closed.
size_t commentEnd(std::string_view text, size_t start) {
  if (text[start + 1] == '*') {
    // The search starts behind the opener, whose star would otherwise serve the closer as well.
    const size_t closer = text.find("*/", start + 2);
    return closer == text.npos ? closer : closer + 2;
  }
  while (start < text.size() && lineEndLength(text.substr(start)) == 0) ++start;
  return start + lineEndLength(text.substr(start));
}

// A comment that is never closed stays, for the reader to stop at.
std::string blankComments(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (isOneOf("\"'`", text[i])) {
      // Jumps over strings, whose slashes open no comment. Without a closing quote the scan ends
      // here.
      i = std::min(closingQuote(text, i), text.size());
    } else if (text[i] == '/' && isOneOf("*/", text[i + 1])) {
      const size_t end = commentEnd(text, i);
      if (end == text.npos) break;
      // Line breaks in the comment turn to spaces too, so line numbers cannot be counted in this
      // text.
      std::fill(text.data() + i, text.data() + end, ' ');
    }
  }
  return text;
}

// One byte as it stands in a JSON string.
std::string jsonCharacter(char c) {
  if (c == '"' || c == '\\') return {'\\', c};
  if (static_cast<unsigned char>(c) >= ' ') return {c};
  return std::string("\\u00") + kHexDigits[c / 16] + kHexDigits[c % 16];
}

bool startsWithHexDigits(std::string_view text, size_t count) {
  return text.size() >= count && text.find_first_not_of(kHexDigits) >= count;
}

// Takes an escape, whose backslash is gone already, off the front of `rest`, and gives it in JSON.
// In a raw string, a backslash that starts no JSON escape and guards no quote is a character.
std::string takeEscape(std::string_view& rest, bool isRaw) {
  const char c = rest.front();
  const size_t lineEnd = lineEndLength(rest);
  const bool isJson =
      isOneOf("\"\\/bfnrt", c) || (c == 'u' && startsWithHexDigits(rest.substr(1), 4));
  // Takes nothing off rest, so the next character follows as an ordinary one: raw \d becomes \\d.
  if (isRaw && !isJson && c != '`') return jsonCharacter('\\');
  rest.remove_prefix(std::max<size_t>(lineEnd, 1));
  if (isJson) return {'\\', c};
  if (lineEnd > 0) return {};
  if (c == 'x' && startsWithHexDigits(rest, 2)) return "\\u00";
  return jsonCharacter(c == 'v' ? '\v' : c == '0' ? '\0' : c);
}

// The escapes that JSON has stay as they are written.
std::string inDoubleQuotes(std::string_view content, bool isRaw) {
  std::string json = "\"";
  while (!content.empty()) {
    const char c = content.front();
    content.remove_prefix(1);
    json += c == '\\' ? takeEscape(content, isRaw) : jsonCharacter(c);
  }
  return json + '"';
}

bool hasValidEscapes(std::string_view name) {
  // Steps by 2, so the second of two backslashes starts no escape of its own.
  for (size_t i = name.find('\\'); i != name.npos; i = name.find('\\', i + 2)) {
    const std::string_view next = name.substr(i + 1, 4);
    if (!isOneOf("\"'\\/bfnrt\r\n", next[0]) && next.find_first_of(kHexDigits) == next.npos) {
      return false;
    }
  }
  return true;
}

// With "0x" the digits are hexadecimal, with a leading 0 octal. Nothing when they overflow.
std::optional<int64_t> integerValue(std::string_view digits) {
  const bool isHex = digits.starts_with("0x") || digits.starts_with("0X");
  if (isHex) digits.remove_prefix(2);
  // 017 gives 15 and 0x1F gives 31.
  const int base = isHex ? 16 : digits.starts_with('0') ? 8 : 10;
  int64_t value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  return result.ec == std::errc::result_out_of_range ? std::nullopt : std::optional(value);
}

// Multiplies step by step to keep all digits, 12 and 3 giving 12000. Expects a value of 0 or more,
// since the limit is checked on the upper side alone. A zero ends at once, however large the
// exponent.
std::optional<int64_t> timesPowerOfTen(int64_t value, double exponent) {
  for (; value != 0 && exponent > 0; --exponent) {
    if (value > std::numeric_limits<int64_t>::max() / 10) return std::nullopt;
    value *= 10;
  }
  return value;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  size_t position() const { return position_; }

  // Throws SyntaxError; what was read until then is in the root.
  void readRoot(Value& root) {
    skipWhiteSpace();
    take("{");
    readObject(root, 0);
  }

 private:
  bool atEnd() const { return position_ == text_.size(); }
  // No set passed to isOneOf holds the NUL, so the scans stop at the end of the text by
  // themselves.
  char peek() const { return atEnd() ? '\0' : text_[position_]; }
  std::string_view since(size_t start) const { return text_.substr(start, position_ - start); }

  bool take(std::string_view word) {
    if (!text_.substr(position_).starts_with(word)) return false;
    position_ += word.size();
    return true;
  }

  void skipAll(std::string_view set) {
    while (isOneOf(set, peek())) ++position_;
  }

  void skipWhiteSpace() {
    skipAll(kWhiteSpace);
    // Closed comments are blank by now, so one seen here has no end.
    if (text_.substr(position_).starts_with("/*")) throw SyntaxError{"the comment does not end"};
  }

  void readObject(Value& object, int depth) {
    object.kind = Value::Kind::Object;
    // The closer is tested after each comma, so a trailing comma is fine. The end of the text
    // closes an object too.
    for (skipWhiteSpace(); !atEnd() && !take("}"); skipWhiteSpace()) {
      readChild(object, peek() == '[' ? "\"\"" : readName(), depth);
      if (!take(",") && !take("]") && !atEnd() && peek() != '}') {
        throw SyntaxError{"expected ',' or '}'"};
      }
    }
  }

  void readArray(Value& array, int depth) {
    array.kind = Value::Kind::Array;
    for (skipWhiteSpace(); !take("]"); skipWhiteSpace()) {
      readChild(array, {}, depth);
      if (!take(",") && peek() != ']') throw SyntaxError{"expected ',' or ']'"};
    }
  }

  // A container joins its parent before it is read, so that an error keeps its content so far.
  void readChild(Value& parent, std::string name, int depth) {
    skipWhiteSpace();
    const bool isContainer = isOneOf("{[", peek());
    if (isContainer && depth == kMaxDepth) throw SyntaxError{"nested too deeply"};
    // A scalar is read before it joins, so a bad one leaves no member. With "{a: [1, 2" the array
    // has joined already, and a: [1, 2] survives the error.
    parent.children.push_back({std::move(name), {}, isContainer ? "" : readScalar(), {}});
    if (isContainer) {
      // The recursion adds to the child's own list, so the reference from back() stays valid.
      const auto read = text_[position_++] == '{' ? &Reader::readObject : &Reader::readArray;
      (this->*read)(parent.children.back(), depth + 1);
    }
    skipWhiteSpace();
  }

  // Takes the colon as well.
  std::string readName() {
    const std::string_view name = isOneOf("\"'", peek()) ? readQuoted() : readBareName();
    if (!hasValidEscapes(name)) throw SyntaxError{"bad escape in a name"};
    skipWhiteSpace();
    if (!take(":")) throw SyntaxError{"expected ':'"};
    return inDoubleQuotes(name, false);
  }

  std::string_view readBareName() {
    if (!isLetter(peek()) && !isOneOf("_$", peek())) throw SyntaxError{"expected a name"};
    const size_t start = position_++;
    while (isLetter(peek()) || isOneOf(kDigits, peek()) || peek() == '_') ++position_;
    return since(start);
  }

  std::string_view readQuoted() {
    const size_t start = position_;
    const size_t end = closingQuote(text_, start);
    if (end == text_.npos) throw SyntaxError{"the string does not end"};
    position_ = end + 1;
    return text_.substr(start + 1, end - start - 1);
  }

  std::string readScalar() {
    const char first = peek();
    if (isOneOf("\"'`", first)) return inDoubleQuotes(readQuoted(), first == '`');
    // Tried before numbers, since readNumber would take the minus of -Infinity and stop at the
    // letter.
    constexpr std::pair<std::string_view, const char*> kWords[] = {
        {"true", "true"},      {"false", "false"}, {"null", "null"}, {"Infinity", "inf"},
        {"-Infinity", "-inf"}, {"NaN", "nan"},     {"-NaN", "-nan"}};
    for (const auto& [word, json] : kWords) {
      if (take(word)) return json;
    }
    return readNumber();
  }

  // An integer too large for 64 bits becomes a real.
  std::string readNumber() {
    const size_t start = position_;
    const bool isNegative = take("-");
    if (!isNegative) take("+");
    if (!isOneOf(kDigits, peek()) && peek() != '.') throw SyntaxError{"expected a value"};

    const size_t digitsStart = position_;
    // e belongs to the hexadecimal run alone: 0x1e3 is 483, while 1e3 is 1 with an exponent, 1000.
    skipAll(take("0x") || take("0X") ? kHexDigits : kDecimalRun);
    std::optional<int64_t> integer = integerValue(since(digitsStart));
    if (take(".")) {
      skipAll(kDigits);
      integer.reset();
    }
    // The exponent is taken off the text even when the value is a real already.
    if (const double exponent = readExponent(); integer) {
      integer = exponent < 0 ? std::nullopt : timesPowerOfTen(*integer, exponent);
    }
    if (integer) return std::to_string(isNegative ? -*integer : *integer);
    // A real is parsed afresh from the whole text, sign and exponent included.
    return platform::formatGeneral(platform::parseLeadingDouble(std::string(since(start))));
  }

  double readExponent() {
    if (!take("e") && !take("E")) return 0;
    const size_t start = position_;
    if (!take("-")) take("+");
    skipAll(kDigits);
    return platform::parseLeadingDouble(std::string(since(start)));
  }

  std::string_view text_;
  size_t position_ = 0;
};

void writeValue(const Value& value, int level, std::string& json);

void writeObject(const Value& object, int level, std::string& json) {
  // The root has level 1: members stand 5 spaces in and the closing brace 1. In an array the level
  // is 0, which gives 4 spaces and a line break after the brace.
  json.append(std::max(level - 4, 0), ' ').append("{\n");
  for (const Value& member : object.children) {
    json.append(level + 4, ' ').append(member.name).append(": ");
    writeValue(member, level + 4, json);
    json += &member == &object.children.back() ? "\n" : ",\n";
  }
  json.append(level, ' ').append(level < 1 ? "}\n" : "}");
}

void writeArray(const Value& array, std::string& json) {
  json += '[';
  for (const Value& element : array.children) {
    if (&element != &array.children.front()) json += ", ";
    writeValue(element, 0, json);
  }
  json += ']';
}

void writeValue(const Value& value, int level, std::string& json) {
  if (value.kind == Value::Kind::Object) {
    writeObject(value, level, json);
  } else if (value.kind == Value::Kind::Array) {
    writeArray(value, json);
  } else {
    json += value.json;
  }
}

}  // namespace

std::string DataReader::Json5_to_Json(const std::string& json5) {
  const std::string text = blankComments(json5);
  Reader reader(text);
  Value root;
  try {
    reader.readRoot(root);
  } catch (const SyntaxError& error) {
    // Counts in json5 itself, where comments keep their line breaks; blanking moved nothing, so
    // the position fits both texts.
    const auto line = 1 + std::count(json5.data(), json5.data() + reader.position(), '\n');
    std::cerr << "JSON5 syntax error in line " + std::to_string(line) + ": " + error.reason + '\n';
  }
  std::string json;
  writeObject(root, 1, json);
  return json;
}

}  // namespace SnapshotLib::IO
