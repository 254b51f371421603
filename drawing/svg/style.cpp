/*
 * Turns coordinates, numbers, colours and fonts into SVG attribute text. Each attribute ends with
 * a blank, so callers join the pieces without separators. Free text goes through escape(), while
 * numbers and colours skip it because they hold no markup characters. Layout applies offset, then
 * scale, then mirroring, and asWritten() yields the number a reader of the text would get, for
 * code that draws without reading it.
 */
#include "drawing/svg/style.h"

#include <array>
#include <charconv>
#include <cmath>

#include "drawing/printable_text.h"
#include "platform/base/number_text.h"

namespace svg {
namespace {

using Origin = Layout::Origin;

// In the order of Color::Defaults.
constexpr std::array<int, 15> kDefaultColors = {0x00FFFF, 0x000000, 0x0000FF, 0xA52A2A, 0x00FFFF,
                                                0xFF00FF, 0x008000, 0x00FF00, 0xFF00FF, 0xFFA500,
                                                0x800080, 0xFF0000, 0xC0C0C0, 0xFFFFFF, 0xFFFF00};

// Working byte by byte is sound in UTF-8: the four characters replaced are ASCII and never occur
// inside a longer sequence.
std::string escape(std::string_view text, std::string_view quote) {
  std::string escaped;
  for (const char byte : SnapshotLib::Drawing::printableText(text)) {
    switch (byte) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += quote;
        break;
      default:
        escaped += byte;
    }
  }
  return escaped;
}

std::string escapedAttribute(std::string_view name, std::string_view value, std::string_view unit) {
  std::string text;
  // The 4 covers the equals sign, two quotes and the blank.
  text.reserve(name.size() + value.size() + unit.size() + 4);
  text.append(name).append("=\"").append(value).append(unit).append("\" ");
  return text;
}

// What a reader gets back from the text that a number is written as.
double asReadBack(double value) {
  return platform::parseDouble(platform::formatGeneral(value)).value_or(value);
}

}  // namespace

double translateX(double x, const Layout& layout) {
  // The offset is in drawing units, since it is added before scaling. With offset 10, x 5, scale 2
  // and width 100, the result is 30 from a left origin and 70 from a right one.
  const double fromOrigin = (layout.originOffset.x + x) * layout.scale;
  const bool fromRight = layout.origin == Origin::TopRight || layout.origin == Origin::BottomRight;
  return fromRight ? layout.dimensions.width - fromOrigin : fromOrigin;
}

double translateY(double y, const Layout& layout) {
  const double fromOrigin = (layout.originOffset.y + y) * layout.scale;
  const bool fromBottom =
      layout.origin == Origin::BottomLeft || layout.origin == Origin::BottomRight;
  return fromBottom ? layout.dimensions.height - fromOrigin : fromOrigin;
}

double translateScale(double length, const Layout& layout) { return length * layout.scale; }

double asWritten(double value) {
  // The sign is set aside and put back, so -123.4567 becomes -123.457. Where sixDigitsOf() gives
  // nothing, the number is formatted and parsed instead.
  const auto rounded = platform::sixDigitsOf(std::abs(value));
  return rounded ? std::copysign(rounded->size(), value) : asReadBack(value);
}

// Character data may hold a plain quote; only attribute values need &quot;.
std::string escapeText(std::string_view text) { return escape(text, "\""); }

std::string attribute(std::string_view name, std::string_view value, std::string_view unit) {
  return escapedAttribute(name, escape(value, "&quot;"), unit);
}

std::string attribute(std::string_view name, double value, std::string_view unit) {
  return escapedAttribute(name, platform::formatGeneral(value), unit);
}

std::string elemStart(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 3);
  text.append("\t<").append(name).append(1, ' ');
  return text;
}

std::string emptyElemEnd() { return "/>\n"; }

Color::Color(Defaults color) {
  // Leaves the member defaults, which are transparent, and keeps Transparent (-1) from indexing
  // the table. Brown is 3, so it takes 0xA52A2A and becomes 165, 42, 42.
  if (color < 0 || color >= std::ssize(kDefaultColors)) return;
  const int rgb = kDefaultColors[color];
  *this = Color(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string Color::toString(const Layout&) const {
  if (transparent_) return "none";
  std::string text = "rgb(";
  for (const int channel : {red_, green_, blue_}) {
    // Room for any 32-bit int, whose longest text, -2147483648, has 11 characters. Channels are
    // written without clamping.
    std::array<char, 12> digits;
    text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), channel).ptr);
    text += ',';
  }
  // The last comma becomes the bracket: "rgb(165,42," plus "42," ends as "rgb(165,42,42)".
  text.back() = ')';
  return text;
}

std::string Fill::toString(const Layout& layout) const {
  std::string text = escapedAttribute("fill", color_.toString(layout), "");
  // The same condition as in writtenOpacity(); change both together, or painted shapes and their
  // text differ.
  if (opacity_ > 0 && opacity_ < 1) text += attribute("fill-opacity", opacity_);
  return text;
}

std::string Stroke::toString(const Layout& layout) const {
  // A width of 0 is still written, and so overrides the group's stroke.
  if (width_ < 0) return {};
  std::string text = attribute("stroke-width", translateScale(width_, layout)) +
                     escapedAttribute("stroke", color_.toString(layout), "");
  // The width has been scaled by the layout even so; the effect concerns only transforms that the
  // renderer applies.
  if (nonScaling_) text += attribute("vector-effect", "non-scaling-stroke");
  return text;
}

std::string Font::toString(const Layout& layout) const {
  return attribute("font-size", translateScale(size_, layout)) + attribute("font-family", family_) +
         attribute("font-weight", bold_ ? "bold" : "normal") +
         attribute("font-style", italic_ ? "italic" : "normal");
}

}  // namespace svg
