#include "config/json/cursor.h"

#include <algorithm>

#include "platform/base/text.h"

namespace json::parser5 {
namespace {

constexpr int kCharactersShownPastError = 5;

}  // namespace

char32_t Cursor::peek() const {
  size_t offset = offset_;
  return offset < text_.size() ? platform::nextCodePoint(text_, offset) : kEndOfText;
}

char32_t Cursor::read() {
  if (offset_ == text_.size()) return kEndOfText;
  const size_t start = offset_;
  const char32_t c = platform::nextCodePoint(text_, offset_);
  if (c == '\n') {
    ++line_;
    column_ = displayColumn_ = 0;
    lineStart_ = offset_;
  } else {
    ++column_;
  }
  displayColumn_ += std::min<size_t>(offset_ - start, 2);
  return c;
}

bool Cursor::accept(char32_t c) {
  if (peek() != c) return false;
  read();
  return true;
}

std::string Cursor::describePosition() const {
  Cursor ahead = *this;
  for (int i = 0; i < kCharactersShownPastError; ++i) {
    if (ahead.read() == '\n') break;
  }
  const std::string excerpt(ahead.textSince(lineStart_));
  const std::string indent(std::max<size_t>(displayColumn_, 1) - 1, ' ');
  return "at line " + std::to_string(line_) + ", column " + std::to_string(column_ + 1) + '\n' +
         excerpt + '\n' + indent + "^\n";
}

}  // namespace json::parser5
