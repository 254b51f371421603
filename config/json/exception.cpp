#include "config/json/exception.h"

#include <utility>

#include "platform/base/text.h"

namespace json {
namespace {

std::string unexpectedToken(char32_t c) {
  std::string message = "Unexpected token '";
  if (c != 0) platform::appendUtf8(message, c);
  return message + "'";
}

}  // namespace

exception::exception(std::string message) : message_(std::move(message)) {}

const char* exception::what() const noexcept {
  return message_.empty() ? "Unknown exception" : message_.c_str();
}

namespace parser5 {

exception::exception(const std::string& kind, const std::string& message,
                     const std::string& position)
    : json::exception("JSON5: [" + kind + "] " + message + '\n' + position + '\n') {}

InvalidChar::InvalidChar(char32_t c, const std::string& position)
    : exception("Invalid Char", unexpectedToken(c), position) {}

InvalidIdentifier::InvalidIdentifier(const std::string& message, const std::string& position)
    : exception("Invalid Identifier", message, position) {}

InvalidEOF::InvalidEOF(const std::string& message, const std::string& position)
    : exception("Invalid EOF", message, position) {}

}  // namespace parser5
}  // namespace json
