/*
 * Gives shapes two matching forms: markup from toString(), and calls on a Painter from paint().
 * Both take positions and lengths through the layout, and paint() also rounds them with
 * asWritten(), so the painter works with the numbers that the markup holds. Ellipses, rectangles
 * and point lists reach the painter as geometry, while texts and pictures reach it as markup in a
 * group of their own. A change to one form needs its counterpart in the other, or the two drawings
 * drift apart.
 */
#include "drawing/svg/shapes.h"

#include <array>

#include "platform/base/number_text.h"

namespace svg {
namespace {

// Base64 text starting with FF D8, the mark by which the decoders tell a JPEG file.
bool holdsJpeg(std::string_view data) {
  // Base64 packs six bits into a character: FF D8 gives 111111 = '/', 111101 = '9', then 1000xx,
  // which is one of g, h, i and j depending on the byte that follows.
  return data.size() > 2 && data.starts_with("/9") &&
         std::string_view("ghij").find(data[2]) != std::string_view::npos;
}

void shift(Point& point, const Point& by) { point = {point.x + by.x, point.y + by.y}; }

std::string size(const Dimensions& size, const Layout& layout) {
  return attribute("width", translateScale(size.width, layout)) +
         attribute("height", translateScale(size.height, layout));
}

// The attribute for the values 1 to 3 of an enumeration, and nothing for any other.
std::string keyword(std::string_view name, auto value, const std::array<const char*, 3>& keywords) {
  // The enumerations count from 1, hence the index number - 1. Without the attribute the
  // renderer's own default or an inherited value applies.
  const int number = static_cast<int>(value);
  return number >= 1 && number <= 3 ? attribute(name, keywords[number - 1]) : std::string();
}

}  // namespace

std::string Shape::paintAttributes(const Layout& layout) const {
  return fill_.toString(layout) + stroke_.toString(layout);
}

// The text equals that of a Group holding this one shape. The shape's own fill and stroke stand on
// the inner element and so override the inherited ones.
void Shape::paint(Painter& painter, const Layout& layout, const Fill& inheritedFill,
                  const Stroke& inheritedStroke) const {
  painter.markup(elemStart("g") + inheritedFill.toString(layout) +
                 inheritedStroke.toString(layout) + ">\n\t" + toString(layout) + "\t</g>\n");
}

void PlacedShape::offset(const Point& by) { shift(position_, by); }

std::string PlacedShape::position(std::string_view xName, std::string_view yName,
                                  const Layout& layout) const {
  return attribute(xName, translateX(position_.x, layout)) +
         attribute(yName, translateY(position_.y, layout));
}

// Rounds after translating, as position() does when it formats; rounding the drawing coordinates
// first could give other digits.
Point PlacedShape::writtenPosition(const Layout& layout) const {
  return {asWritten(translateX(position_.x, layout)), asWritten(translateY(position_.y, layout))};
}

// The inherited fill is ignored because a shape always writes its own; only a stroke can be left
// unwritten.
void Elipse::paint(Painter& painter, const Layout& layout, const Fill&,
                   const Stroke& inheritedStroke) const {
  const Dimensions radii{asWritten(translateScale(radiusX_, layout)),
                         asWritten(translateScale(radiusY_, layout))};
  painter.ellipse(writtenPosition(layout), radii, fill(), stroke(inheritedStroke));
}

void Rectangle::paint(Painter& painter, const Layout& layout, const Fill&,
                      const Stroke& inheritedStroke) const {
  // Only the lengths are scaled; they are not mirrored. With a bottom or right origin the
  // rectangle still extends right and down from its translated point, as an SVG rect does.
  const Dimensions size{asWritten(translateScale(size_.width, layout)),
                        asWritten(translateScale(size_.height, layout))};
  painter.rectangle(writtenPosition(layout), size, fill(), stroke(inheritedStroke));
}

std::string Elipse::toString(const Layout& layout) const {
  return elemStart("ellipse") + position("cx", "cy", layout) +
         attribute("rx", translateScale(radiusX_, layout)) +
         attribute("ry", translateScale(radiusY_, layout)) + paintAttributes(layout) +
         emptyElemEnd();
}

std::string Rectangle::toString(const Layout& layout) const {
  return elemStart("rect") + position("x", "y", layout) + size(size_, layout) +
         paintAttributes(layout) + emptyElemEnd();
}

std::string Image::toString(const Layout& layout) const {
  const std::string type = holdsJpeg(data_) ? "jpeg" : "png";
  // Base64 has no character that attribute() would escape, so the data passes unchanged.
  return elemStart("image") + position("x", "y", layout) + size(size_, layout) +
         attribute("xlink:href", "data:image/" + type + ";base64," + data_) + emptyElemEnd();
}

void Image::paint(Painter& painter, const Layout& layout, const Fill& inheritedFill,
                  const Stroke& inheritedStroke) const {
  if (auto smaller = painter.smallerPicture(data_)) {
    // The replacement keeps the placement and size of the original, so fewer pixels still cover
    // the same area.
    const Image drawable(placement(), std::move(*smaller), size_.width, size_.height);
    // The qualified call goes past Image::paint, which would ask the painter for a smaller picture
    // again.
    drawable.Shape::paint(painter, layout, inheritedFill, inheritedStroke);
  } else {
    Shape::paint(painter, layout, inheritedFill, inheritedStroke);
  }
}

std::string Text::toString(const Layout& layout) const {
  // With xml:space="preserve" blanks count, so the content follows the '>' directly, with no line
  // break or indent.
  return elemStart("text") + position("x", "y", layout) + attribute("xml:space", "preserve") +
         keyword("dominant-baseline", baseline_, {"auto", "middle", "hanging"}) +
         keyword("text-anchor", anchor_, {"start", "middle", "end"}) + paintAttributes(layout) +
         font_.toString(layout) + '>' + escapeText(content_) + "</text>\n";
}

void PointsShape::offset(const Point& by) {
  for (Point& point : points_) shift(point, by);
}

std::string PointsShape::element(std::string_view name, const Layout& layout) const {
  std::string text = elemStart(name);
  // Room for the usual numbers of the page, so that the text rarely grows.
  text.reserve(text.size() + 18 * points_.size() + 96);
  // Built by hand, as one value holds many numbers. Points 1,2 and 3,4 give points="1,2 3,4 " when
  // the layout changes nothing; the blank before the closing quote is allowed.
  text += "points=\"";
  for (const Point& point : points_) {
    text += platform::formatGeneral(translateX(point.x, layout));
    text += ',';
    text += platform::formatGeneral(translateY(point.y, layout));
    text += ' ';
  }
  text.append("\" ").append(paintAttributes(layout)).append(emptyElemEnd());
  return text;
}

void PointsShape::paint(Painter& painter, const Layout& layout, const Stroke& inheritedStroke,
                        bool closed) const {
  std::vector<Point> written(points_.size());
  // Keeps the order and number of the points, including repeated ones; an empty list reaches the
  // painter as an empty span.
  for (size_t i = 0; i < points_.size(); ++i) {
    written[i] = {asWritten(translateX(points_[i].x, layout)),
                  asWritten(translateY(points_[i].y, layout))};
  }
  painter.polygon(written, closed, fill(), stroke(inheritedStroke));
}

std::string Group::toString(const Layout& layout) const {
  std::string text = elemStart("g") + fill_.toString(layout) + stroke_.toString(layout) + ">\n";
  // Later shapes cover earlier ones. The tab adds to the one from elemStart(), which sets the
  // children one level deeper than the group.
  for (const auto& shape : shapes_) {
    text += '\t';
    text += shape->toString(layout);
  }
  text += "\t</g>\n";
  return text;
}

}  // namespace svg
