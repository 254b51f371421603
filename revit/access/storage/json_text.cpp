/*
 * Turns stored text into a JSON object, and JSON into the text to store. Parsing checks the
 * nesting as it goes and the kind of the result at the end; writing walks the value recursively
 * and formats its leaves and keys with toOneLine.
 */
#include "revit/access/storage/json_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Vantel::Revit::ExtensibleStorage {
namespace {

// Copying and writing a value recurse, and the text comes from a document.
constexpr int kDeepestNesting = 100;

// The JSON library's own digits read back the same, but are not always the fewest.
std::string toText(double value) {
  // Within these bounds the fixed form stays short, so either form fits the buffer. 2 gives "2"
  // and then "2.0"; 1e23 gives "1e+23" and, as the ".0" goes before the exponent, "1.0e+23".
  const double size = std::abs(value);
  const bool isPlain = size == 0 || (size >= 1e-4 && size < 1e15);
  const auto format = isPlain ? std::chars_format::fixed : std::chars_format::scientific;
  char buffer[32];
  std::string text(buffer, std::to_chars(std::begin(buffer), std::end(buffer), value, format).ptr);
  if (value == std::trunc(value) && text.find('.') == std::string::npos) {
    text.insert(std::min(text.find('e'), text.size()), ".0");
  }
  return text;
}

// A double that is not finite comes out as null. Invalid UTF-8 is replaced by U+FFFD, where dump
// would throw by default.
std::string toOneLine(const Json& json) {
  if (json.is_number_float() && std::isfinite(json.get<double>())) {
    return toText(json.get<double>());
  }
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// lineBreak holds the CR LF and the indent of the current level, so a closing bracket goes back to
// the indent of the line that opened it. An empty array or object stays on one line.
void append(const Json& json, const std::string& lineBreak, std::string& text) {
  if (!json.is_structured() || json.empty()) {
    text += toOneLine(json);
    return;
  }
  const std::string innerBreak = lineBreak + "  ";
  text += json.is_object() ? '{' : '[';
  for (auto child = json.begin(); child != json.end(); ++child) {
    if (child != json.begin()) text += ',';
    text += innerBreak;
    if (json.is_object()) text += toOneLine(child.key()) + ": ";
    append(*child, innerBreak, text);
  }
  text += lineBreak + (json.is_object() ? '}' : ']');
}

// The parser calls this while it reads, so throwing here ends the parse before a deep value is
// complete.
bool limitNesting(int depth, Json::parse_event_t, Json&) {
  if (depth > kDeepestNesting) {
    throw std::runtime_error("The stored JSON text is nested too deeply");
  }
  return true;
}

}  // namespace

Json parseObject(const std::string& text) {
  Json json = Json::parse(text, limitNesting);
  if (!json.is_object()) throw std::runtime_error("The stored JSON text is not an object");
  return json;
}

std::string toIndentedText(const Json& json) {
  std::string text;
  append(json, "\r\n", text);
  return text;
}

}  // namespace Vantel::Revit::ExtensibleStorage
