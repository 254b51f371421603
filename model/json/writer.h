#pragma once

#include <iosfwd>
#include <string>

#include "model/json/node.h"

namespace JsonDoc {

struct Format {
  bool newline = false;
  bool spacing = false;
  bool useTabs = false;
  unsigned int indentSize = 0;
};

// Writes each member of an object on a line of its own when the format asks for newlines. Lines
// are never indented. An invalid node writes nothing.
class Writer {
 public:
  explicit Writer(const Format& format = {}) : format_(format) {}

  void setFormat(const Format& format) { format_ = format; }
  std::string getIndentation(unsigned int level) const;

  void writeStream(const Node& node, std::ostream& stream) const;
  void writeString(const Node& node, std::string& text) const;
  // False when the file was not written; a file that was there is then left as it was.
  bool writeFile(const Node& node, const std::string& path) const;

 private:
  void writeNode(const Node& node, std::string& text) const;
  void writeObject(const Node& node, std::string& text) const;
  void writeArray(const Node& node, std::string& text) const;

  const char* spacing() const { return format_.spacing ? " " : ""; }
  const char* newline() const { return format_.newline ? "\n" : spacing(); }

  Format format_;
};

}  // namespace JsonDoc
