/*
 * Turns JSON text into a tree of nodes in two passes. The tokenizer cuts the text into lexemes,
 * with words already interpreted as values; the assembler walks them with one lexeme of lookahead
 * and keeps the open containers on a stack. A container joins its parent only when it closes, so
 * it is complete by then. The other entry points lead to parseString, where syntax errors thrown
 * on the way become an error text and an invalid node.
 */
#include "model/json/parser.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "platform/base/files.h"

namespace JsonDoc {
namespace {

using Token = Parser::Token;

// Writing and freeing a tree recurse once per level.
constexpr size_t kMaxDepth = 1000;

// A type of its own lets parseString catch syntax errors and let other exceptions pass.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Lexeme {
  Token token;
  Node value;  // The text of an unknown token is a string.
};

// Expects capitals, so that one E covers both letter cases.
bool isNumberText(std::string_view upperCase) {
  using std::ranges::count;
  if (upperCase.find_first_not_of("0123456789+-.E") != upperCase.npos) return false;
  if (count(upperCase, '.') > 1 || count(upperCase, 'E') > 1) return false;
  const size_t e = upperCase.find('E');
  // Without an E, e is npos and the mantissa is the whole text.
  const std::string_view mantissa = upperCase.substr(0, e);
  // A plus sign may stand only in the exponent: 1E+5 is a number, +1 is not.
  if (count(mantissa, '-') > 1 || count(mantissa, '+') > 0) return false;
  if (e == upperCase.npos) return true;
  const std::string_view exponent = upperCase.substr(e + 1);
  // The exponent needs a digit, so 1E and 1E+ are refused.
  return count(exponent, '-') + count(exponent, '+') <= 1 &&
         exponent.find_first_of("0123456789") != exponent.npos;
}

Lexeme interpretWord(const std::string& word) {
  std::string upperCase = word;
  for (char& c : upperCase) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upperCase == "NULL") return {Token::Value, null()};
  if (upperCase == "TRUE" || upperCase == "FALSE") return {Token::Value, upperCase == "TRUE"};
  // Keeps the word as written, so 1e5 is not stored as 1E5.
  if (isNumberText(upperCase)) return {Token::Value, Node(Node::Number, word)};
  return {Token::Unknown, word};
}

// Takes a string, with its quotes, off the front of the text.
std::string takeString(std::string_view& text) {
  // Finds the closing quote. A backslash skips the character after it, so in "a\"b" end goes 1, 2,
  // 4, 5 and the escaped quote at 3 does not stop it.
  size_t end = 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  const std::string raw(text.substr(1, end - 1));
  // An unclosed string takes the rest of the text. If that ends in a backslash, end lies one past
  // the size, hence the limit.
  text.remove_prefix(std::min(end + 1, text.size()));
  return unescapeString(raw);
}

void skipComment(std::string_view& text, std::string_view closer) {
  const size_t end = text.find(closer, 2);
  text.remove_prefix(end == text.npos ? text.size() : end + closer.size());
}

std::vector<Lexeme> tokenize(std::string_view text) {
  constexpr std::string_view kPunctuation = "{}[],:";  // In the order of the tokens, from 1.
  std::vector<Lexeme> lexemes;
  std::string word;  // White space and comments do not end it.
  // Called at punctuation, before a string and at the end of the text; the exchange leaves the
  // word empty for the next one.
  const auto finishWord = [&] {
    if (!word.empty()) lexemes.push_back(interpretWord(std::exchange(word, {})));
  };
  while (!text.empty()) {
    const char c = text.front();
    // Comment marks inside a string do not get here, because takeString removes the string whole.
    if (text.starts_with("/*") || text.starts_with("//")) {
      skipComment(text, text[1] == '*' ? "*/" : "\n");
    } else if (c == '"') {
      finishWord();
      lexemes.push_back({Token::Value, takeString(text)});
    } else {
      if (const size_t index = kPunctuation.find(c); index != kPunctuation.npos) {
        finishWord();
        // Token 0 is Unknown, hence the 1: '{' at index 0 becomes ObjectBegin, ':' at index 5
        // becomes NameSeparator, 6.
        lexemes.push_back({static_cast<Token>(index + 1), {}});
      } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        word += c;
      }
      text.remove_prefix(1);
    }
  }
  finishWord();
  return lexemes;
}

class Assembler {
 public:
  Node assemble(const std::vector<Lexeme>& lexemes) {
    for (size_t i = 0; i < lexemes.size(); ++i) {
      // The last lexeme sees Unknown as its successor, which matches neither lookahead test in
      // take.
      take(lexemes[i], i + 1 < lexemes.size() ? lexemes[i + 1].token : Token::Unknown);
    }
    return root_;
  }

 private:
  void take(const Lexeme& lexeme, Token next) {
    switch (lexeme.token) {
      case Token::Unknown:
        throw ParseError("Unknown token: " + lexeme.value.toString());
      case Token::ObjectBegin:
        return open(object());
      case Token::ArrayBegin:
        return open(array());
      case Token::ObjectEnd:
        return close(Node::Object, "Mismatched end and beginning of object");
      case Token::ArrayEnd:
        return close(Node::Array, "Mismatched end and beginning of array");
      case Token::NodeSeparator:
        // Only an array refuses a comma before its end; an object accepts one.
        if (next == Token::ArrayEnd) throw ParseError("Extra comma in array");
        return;
      case Token::NameSeparator:
        return;
      case Token::Value:
        // Only the next lexeme tells a name from a value: in {"a": "b"} the colon after "a" makes
        // it a name.
        return next == Token::NameSeparator ? setName(lexeme.value) : addValue(lexeme.value);
    }
  }

  void open(Node container) {
    if (open_.size() == kMaxDepth) throw ParseError("Objects and arrays are nested too deeply");
    // The name waits here with its container until close. Clearing name_ keeps it from passing to
    // the first child.
    open_.emplace_back(std::exchange(name_, {}), std::move(container));
  }

  void close(Node::Type type, const char* mismatch) {
    if (open_.empty()) throw ParseError("Found end of object or array without beginning");
    if (open_.back().second.getType() != type) throw ParseError(mismatch);
    // Moved out before the pop, which destroys the entry. The parent is then the last one open.
    auto [name, container] = std::move(open_.back());
    open_.pop_back();
    if (open_.empty()) {
      root_ = std::move(container);
    } else {
      addToInnermost(std::move(name), std::move(container));
    }
  }

  void setName(const Node& value) {
    if (!value.isString()) throw ParseError("A name has to be a string");
    name_ = value.toString();
  }

  void addValue(const Node& value) {
    // Also guarantees addToInnermost a last entry to work on.
    if (open_.empty()) throw ParseError("Outermost node must be an object or array");
    addToInnermost(std::exchange(name_, {}), value);
  }

  void addToInnermost(std::string name, Node node) {
    Node& container = open_.back().second;
    if (container.isObject()) {
      container.add(std::move(name), std::move(node));
    } else {
      container.add(std::move(node));
    }
  }

  std::vector<Node::NamedNode> open_;
  std::string name_;
  Node root_;
};

}  // namespace

Node Parser::parseStream(std::istream& stream) {
  return parseString(std::string(std::istreambuf_iterator<char>(stream), {}));
}

Node Parser::parseString(const std::string& text) {
  try {
    return Assembler().assemble(tokenize(text));
  } catch (const ParseError& error) {
    error_ = error.what();
    return invalid();
  }
}

Node Parser::parseFile(const std::string& path) {
  // Empty text yields no lexemes, so the result is invalid while the error text stays unchanged.
  return parseString(platform::readFile(path).value_or(""));
}

}  // namespace JsonDoc
