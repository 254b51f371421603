#include "config/json/parser5.h"

#include <utility>

#include "config/json/lexer.h"

namespace json::parser5 {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text) {}

  value readDocument() {
    value root = readValue();
    lexer_.expectEnd();
    return root;
  }

 private:
  value readValue() {
    if (lexer_.accept('[')) return readArray();
    if (lexer_.accept('{')) return readObject();
    return lexer_.readScalar();
  }

  value readArray() {
    array elements;
    readItems(']', [&] { elements.push_back(readValue()); });
    return value(std::move(elements));
  }

  value readObject() {
    object members;
    readItems('}', [&] {
      std::string key = lexer_.readKey();
      lexer_.expect(':');
      members.insert_or_assign(std::move(key), readValue());
    });
    return value(std::move(members));
  }

  // Items are separated by commas, and one more comma may follow the last.
  template <class ReadItem>
  void readItems(char closer, ReadItem readItem) {
    if (++nesting_ > kMaxNesting) throw exception("Too Deep", "", lexer_.describePosition());
    while (!lexer_.accept(closer)) {
      readItem();
      if (lexer_.accept(closer)) break;
      lexer_.expect(',');
    }
    --nesting_;
  }

  Lexer lexer_;
  int nesting_ = 0;
};

}  // namespace

std::optional<value> parse(const std::string& text, std::string* error) {
  try {
    return Parser(text).readDocument();
  } catch (const exception& syntaxError) {
    if (error) *error = syntaxError.what();
    return std::nullopt;
  }
}

}  // namespace json::parser5
