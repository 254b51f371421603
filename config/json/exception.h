#pragma once

#include <exception>
#include <string>

namespace json {

class exception : public std::exception {
 public:
  explicit exception(std::string message);
  const char* what() const noexcept override;

 private:
  std::string message_;
};

namespace parser5 {

// A syntax error. `position` holds the line and column, an excerpt and a caret beneath it.
class exception : public json::exception {
 public:
  exception(const std::string& kind, const std::string& message, const std::string& position);
};

class InvalidChar : public exception {
 public:
  // `c` is 0 at the end of the text.
  InvalidChar(char32_t c, const std::string& position);
};

class InvalidIdentifier : public exception {
 public:
  InvalidIdentifier(const std::string& message, const std::string& position);
};

class InvalidEOF : public exception {
 public:
  InvalidEOF(const std::string& message, const std::string& position);
};

}  // namespace parser5
}  // namespace json
