#pragma once

#include <string>
#include <string_view>

namespace json::parser5 {

inline constexpr char32_t kEndOfText = 0;

// Steps through UTF-8 text by characters and knows where it stands. A NUL byte ends the text; a
// byte that starts no valid sequence reads as U+FFFD.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

  char32_t peek() const;
  char32_t read();
  // Reads the next character if it is `c`.
  bool accept(char32_t c);

  size_t offset() const { return offset_; }
  std::string_view textSince(size_t start) const { return text_.substr(start, offset_ - start); }

  // Three lines for an error message: line and column, the line's text, and a caret.
  std::string describePosition() const;

 private:
  std::string_view text_;
  size_t offset_ = 0;
  size_t lineStart_ = 0;
  size_t line_ = 1;
  size_t column_ = 0;
  // Places the caret. A character outside ASCII is taken to be two cells wide.
  size_t displayColumn_ = 0;
};

}  // namespace json::parser5
