/*
 * Turns a tree of nodes into JSON text by recursion: writeNode picks the form by type, and objects
 * and arrays call it again for their contents. The text is completed in one string before it goes
 * to a stream or file.
 */
#include "model/json/writer.h"

#include <ostream>
#include <stdexcept>

#include "platform/base/files.h"

namespace JsonDoc {
namespace {

std::string inQuotes(const std::string& text) { return '"' + escapeString(text) + '"'; }

}  // namespace

std::string Writer::getIndentation(unsigned int level) const {
  // Level 2 with an indent size of 4 gives eight characters; without newlines the result is empty.
  return std::string(format_.newline ? level * format_.indentSize : 0,
                     format_.useTabs ? '\t' : ' ');
}

void Writer::writeStream(const Node& node, std::ostream& stream) const {
  std::string text;
  writeNode(node, text);
  stream << text;
}

void Writer::writeString(const Node& node, std::string& text) const {
  text.clear();
  writeNode(node, text);
}

bool Writer::writeFile(const Node& node, const std::string& path) const {
  std::string text;
  writeNode(node, text);
  try {
    platform::writeFile(path, text);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

void Writer::writeNode(const Node& node, std::string& text) const {
  if (node.isObject()) {
    writeObject(node, text);
  } else if (node.isArray()) {
    writeArray(node, text);
  } else {
    // Only strings are quoted and escaped; numbers keep their own text.
    text += node.isString() ? inQuotes(node.toString()) : node.toString();
  }
}

void Writer::writeObject(const Node& node, std::string& text) const {
  // Without newlines, newline() falls back to the spacing, so spacing alone gives { "a": 1 }.
  text.append("{").append(newline());
  for (const Node::NamedNode& member : node) {
    // Comparing addresses finds the first member. It works because the node is const, so begin
    // does not detach.
    if (&member != node.begin()) text.append(",").append(newline());
    text.append(inQuotes(member.first)).append(":").append(spacing());
    writeNode(member.second, text);
  }
  text.append(newline()).append("}");
}

void Writer::writeArray(const Node& node, std::string& text) const {
  text += '[';
  for (const Node::NamedNode& element : node) {
    if (&element != node.begin()) text += ',';
    writeNode(element.second, text);
  }
  text += ']';
}

}  // namespace JsonDoc
