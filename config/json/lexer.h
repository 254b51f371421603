#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/json/cursor.h"
#include "config/json/value.h"

namespace json::parser5 {

// Reads the tokens of JSON5. The parser asks for the kind it expects next; white space and comments
// before it are skipped, and anything else is a parser5::exception.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : cursor_(text) {}

  // Reads the punctuator if it comes next.
  bool accept(char punctuator);
  void expect(char punctuator);
  void expectEnd();
  // An identifier or a string, as plain UTF-8.
  std::string readKey();
  // Any value but an array or an object.
  value readScalar();

  std::string describePosition() const { return cursor_.describePosition(); }

 private:
  using CharacterClass = bool (*)(char32_t);

  void skipBlanks();
  void skipComment();
  char32_t peekToken();

  void expectWord(std::string_view word);
  value readKeyword(std::string_view word, value_type type, std::string text);

  std::string readIdentifier();
  char32_t readIdentifierEscape(CharacterClass allowed);

  std::string readString();
  std::optional<char32_t> readStringEscape();
  char32_t readHexCode(int digitCount);

  std::string readNumber();
  void skipNumeral();
  void skipExponent();
  void skipRun(CharacterClass members);
  void expectRun(CharacterClass members);

  [[noreturn]] void reject(char32_t c) const;

  Cursor cursor_;
};

}  // namespace json::parser5
