#pragma once

#include <iosfwd>
#include <string>

#include "model/json/node.h"

namespace JsonDoc {

// A lenient reader: it skips comments, takes the words in any letter case, and does not insist on
// commas. The result is the last outermost container that was closed, else an invalid node.
class Parser {
 public:
  enum class Token {
    Unknown,
    ObjectBegin,
    ObjectEnd,
    ArrayBegin,
    ArrayEnd,
    NodeSeparator,
    NameSeparator,
    Value
  };

  Node parseStream(std::istream& stream);
  Node parseString(const std::string& text);
  // A file that cannot be read counts as empty.
  Node parseFile(const std::string& path);

  // The reason of the last failure; a later success does not clear it.
  const std::string& getError() const { return error_; }

 private:
  std::string error_;
};

}  // namespace JsonDoc
