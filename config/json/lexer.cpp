#include "config/json/lexer.h"

#include <unicode/uchar.h>

#include <utility>

#include "config/json/numbers.h"
#include "platform/base/text.h"

namespace json::parser5 {
namespace {

// Pinned, so that a newer ICU does not change which documents are valid.
constexpr int kUnicodeMajorVersion = 10;

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kLineSeparator = 0x2028;
constexpr char32_t kParagraphSeparator = 0x2029;
constexpr char32_t kByteOrderMark = 0xFEFF;

bool hasProperty(char32_t c, UProperty property) {
  const auto codePoint = static_cast<UChar32>(c);
  UVersionInfo age;
  u_charAge(codePoint, age);
  return age[0] <= kUnicodeMajorVersion && u_hasBinaryProperty(codePoint, property);
}

bool isIdentifierStart(char32_t c) {
  return c == '$' || c == '_' || hasProperty(c, UCHAR_ID_START);
}

bool isIdentifierPart(char32_t c) {
  return c == '$' || c == kZeroWidthNonJoiner || c == kZeroWidthJoiner ||
         hasProperty(c, UCHAR_ID_CONTINUE);
}

bool isLineEnd(char32_t c) {
  return c == '\n' || c == '\r' || c == kLineSeparator || c == kParagraphSeparator;
}

bool isWhiteSpace(char32_t c) {
  return c == '\t' || c == '\v' || c == '\f' || c == kByteOrderMark || isLineEnd(c) ||
         u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isQuote(char32_t c) { return c == '"' || c == '\''; }

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char32_t c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What a backslash and this character stand for.
char32_t escapedBy(char32_t letter) {
  constexpr std::u32string_view kLetters = U"bfnrtv";
  constexpr std::u32string_view kControls = U"\b\f\n\r\t\v";
  const size_t control = kLetters.find(letter);
  return control == kLetters.npos ? letter : kControls[control];
}

}  // namespace

bool Lexer::accept(char punctuator) {
  peekToken();
  return cursor_.accept(punctuator);
}

void Lexer::expect(char punctuator) {
  if (!accept(punctuator)) reject(cursor_.peek());
}

void Lexer::expectEnd() {
  skipBlanks();
  if (cursor_.peek() != kEndOfText) reject(cursor_.peek());
}

std::string Lexer::readKey() { return isQuote(peekToken()) ? readString() : readIdentifier(); }

value Lexer::readScalar() {
  const char32_t first = peekToken();
  if (isQuote(first)) return value(readString());
  if (first == 'n') return readKeyword("null", value_type::null, "");
  if (first == 't') return readKeyword("true", value_type::boolean, "true");
  if (first == 'f') return readKeyword("false", value_type::boolean, "false");
  return {value_type::number, readNumber()};
}

void Lexer::skipBlanks() {
  for (skipRun(isWhiteSpace); cursor_.accept('/'); skipRun(isWhiteSpace)) skipComment();
}

// Starts behind the comment's first slash.
void Lexer::skipComment() {
  if (cursor_.accept('/')) {
    skipRun([](char32_t c) { return c != kEndOfText && !isLineEnd(c); });
    return;
  }
  if (!cursor_.accept('*')) reject(cursor_.peek());
  for (char32_t c = cursor_.read(); c != '*' || !cursor_.accept('/'); c = cursor_.read()) {
    if (c == kEndOfText) reject(c);
  }
}

// The first character of a token that has to follow.
char32_t Lexer::peekToken() {
  skipBlanks();
  if (cursor_.peek() == kEndOfText) throw InvalidEOF("", describePosition());
  return cursor_.peek();
}

void Lexer::expectWord(std::string_view word) {
  for (const char32_t letter : word) {
    if (const char32_t c = cursor_.read(); c != letter) reject(c);
  }
}

value Lexer::readKeyword(std::string_view word, value_type type, std::string text) {
  expectWord(word);
  return {type, std::move(text)};
}

std::string Lexer::readIdentifier() {
  std::string name;
  for (CharacterClass allowed = isIdentifierStart;; allowed = isIdentifierPart) {
    if (cursor_.accept('\\')) {
      platform::appendUtf8(name, readIdentifierEscape(allowed));
    } else if (allowed(cursor_.peek())) {
      platform::appendUtf8(name, cursor_.read());
    } else if (name.empty()) {
      reject(cursor_.peek());
    } else {
      return name;
    }
  }
}

char32_t Lexer::readIdentifierEscape(CharacterClass allowed) {
  if (!cursor_.accept('u')) reject(cursor_.peek());
  const char32_t c = readHexCode(4);
  if (!allowed(c)) throw InvalidIdentifier("", describePosition());
  return c;
}

// Collects wide text, whose conversion joins escaped surrogate pairs and makes a lone one U+FFFD.
std::string Lexer::readString() {
  const char32_t quote = cursor_.read();
  std::wstring text;
  while (!cursor_.accept(quote)) {
    const char32_t c = cursor_.peek();
    if (c == '\n' || c == '\r' || c == kEndOfText) reject(c);
    cursor_.read();
    if (const auto added = c == '\\' ? readStringEscape() : c) text += static_cast<wchar_t>(*added);
  }
  return platform::toUtf8(text);
}

// A line continuation gives nothing. Nor does "\0", which would cut a C string short.
std::optional<char32_t> Lexer::readStringEscape() {
  if (cursor_.accept('x')) return readHexCode(2);
  if (cursor_.accept('u')) return readHexCode(4);
  const bool isNul = cursor_.accept('0');
  const char32_t c = cursor_.peek();
  if (isDigit(c) || c == kEndOfText) reject(c);
  if (isNul) return std::nullopt;
  if (cursor_.read() == '\r') cursor_.accept('\n');
  if (isLineEnd(c)) return std::nullopt;
  return escapedBy(c);
}

char32_t Lexer::readHexCode(int digitCount) {
  char32_t code = 0;
  for (int i = 0; i < digitCount; ++i) {
    if (!isHexDigit(cursor_.peek())) reject(cursor_.peek());
    code = code * 16 + static_cast<char32_t>(u_digit(static_cast<UChar32>(cursor_.read()), 16));
  }
  return code;
}

// Returns the text that the number is held as.
std::string Lexer::readNumber() {
  const bool negative = cursor_.accept('-');
  if (!negative) cursor_.accept('+');
  if (cursor_.accept('I')) {
    expectWord("nfinity");
    return negative ? "-inf" : "inf";
  }
  if (cursor_.accept('N')) {
    expectWord("aN");
    return "nan";
  }
  const size_t start = cursor_.offset();
  skipNumeral();
  const std::string numeral(cursor_.textSince(start));
  if (numeral == "0") return numeral;
  const double magnitude = toDouble(numeral);
  return toText(negative ? -magnitude : magnitude);
}

void Lexer::skipNumeral() {
  if (cursor_.accept('.')) {
    expectRun(isDigit);
    return skipExponent();
  }
  if (!cursor_.accept('0')) {
    expectRun(isDigit);
  } else if (cursor_.accept('x') || cursor_.accept('X')) {
    return expectRun(isHexDigit);
  }
  if (cursor_.accept('.')) skipRun(isDigit);
  skipExponent();
}

void Lexer::skipExponent() {
  if (!cursor_.accept('e') && !cursor_.accept('E')) return;
  if (!cursor_.accept('+')) cursor_.accept('-');
  expectRun(isDigit);
}

void Lexer::skipRun(CharacterClass members) {
  while (members(cursor_.peek())) cursor_.read();
}

void Lexer::expectRun(CharacterClass members) {
  if (!members(cursor_.peek())) reject(cursor_.peek());
  skipRun(members);
}

void Lexer::reject(char32_t c) const { throw InvalidChar(c, describePosition()); }

}  // namespace json::parser5
