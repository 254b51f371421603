/*
 * Writes a document as JSON5 by visiting each value with a Formatter. A Formatter holds the depth
 * of its value, and nested visits the content one level deeper, so the indent grows by one space
 * per level. Keys are written as they stand, without quotes.
 */
#include "config/call_log/writer.h"

#include <cmath>
#include <cstdint>

#include "config/text.h"
#include "platform/base/number_text.h"
#include "platform/base/text.h"

namespace json5 {
namespace {

constexpr platform::Escapes kWrittenEscapes{"\n\r\t\"\\", "nrt\"\\"};

bool isInt64(double number) {
  // The upper bound is exclusive because 2^63 does not fit an int64, and casting it would be
  // undefined; -2^63 does fit.
  return number == std::trunc(number) && number >= -0x1p63 && number < 0x1p63;
}

struct Formatter {
  size_t depth;

  std::string operator()(std::nullptr_t) const { return "null"; }
  std::string operator()(bool flag) const { return flag ? "true" : "false"; }

  std::string operator()(double number) const {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    // Whole numbers lose their fraction: 3.0 is written as 3, while 2.5 goes on to formatGeneral.
    if (isInt64(number)) return std::to_string(static_cast<std::int64_t>(number));
    return platform::formatGeneral(number);
  }

  std::string operator()(const std::string& text) const {
    return cordana::inQuotes(kWrittenEscapes.apply(text));
  }

  std::string operator()(const array& elements) const {
    // Elements share one line: at depth 0, 1 and 2 give "[", a line break, then " 1, 2]". Members
    // of an object get a line each.
    return elements.empty() ? "[]" : "[\n" + lines(elements, "") + ']';
  }

  std::string operator()(const object& members) const {
    return members.empty() ? "{}" : "{\n" + lines(members, "\n") + '}';
  }

  // What stands between the brackets, the indent of the closing one included.
  template <class Item>
  std::string lines(const std::vector<Item>& items, std::string_view lineEnd) const {
    std::string text;
    for (const Item& item : items) {
      text.append(depth + 1, ' ').append(nested(item));
      // The last item is known by its address, so an equal value earlier in the list still gets
      // its comma.
      text.append(&item == &items.back() ? "" : ",").append(lineEnd);
    }
    return text.append(depth, ' ');
  }

  std::string nested(const value& item) const {
    return std::visit(Formatter{depth + 1}, item.content);
  }
  std::string nested(const member& item) const { return item.key + ": " + nested(item.value); }
};

}  // namespace

std::string toText(const document& source) {
  return std::visit(Formatter{0}, source.root.content) + '\n';
}

}  // namespace json5
