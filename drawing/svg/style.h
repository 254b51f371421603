#pragma once

#include <string>
#include <string_view>

// A small SVG 1.1 writer, internal to the drawing library: markup, coordinates and paint.
namespace svg {

struct Point {
  double x = 0;
  double y = 0;
};

struct Dimensions {
  double width = 0;
  double height = 0;
};

// Maps drawing coordinates to those of the document.
struct Layout {
  enum class Origin { TopLeft, BottomLeft, TopRight, BottomRight };

  Dimensions dimensions;
  double scale = 1;
  Origin origin = Origin::TopLeft;
  Point originOffset = {};
};

double translateX(double x, const Layout& layout);
double translateY(double y, const Layout& layout);
double translateScale(double length, const Layout& layout);
// The number that the text written for `value` holds: six significant digits.
double asWritten(double value);

// Any bytes as character data that is well-formed and stays on one line.
std::string escapeText(std::string_view text);
// An attribute, with the blank that separates it from what follows.
std::string attribute(std::string_view name, std::string_view value, std::string_view unit = "");
std::string attribute(std::string_view name, double value, std::string_view unit = "");
std::string elemStart(std::string_view name);
std::string emptyElemEnd();

class Serializeable {
 public:
  virtual ~Serializeable() = default;
  virtual std::string toString(const Layout& layout) const = 0;
};

class Color : public Serializeable {
 public:
  enum Defaults : int {
    Transparent = -1,
    Aqua,
    Black,
    Blue,
    Brown,
    Cyan,
    Fuchsia,
    Green,
    Lime,
    Magenta,
    Orange,
    Purple,
    Red,
    Silver,
    White,
    Yellow
  };

  Color(int red, int green, int blue)
      : transparent_(false), red_(red), green_(green), blue_(blue) {}
  // A value without a name is transparent.
  Color(Defaults color);

  std::string toString(const Layout& layout) const override;

  bool isNone() const { return transparent_; }
  int red() const { return red_; }
  int green() const { return green_; }
  int blue() const { return blue_; }

 private:
  bool transparent_ = true;
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
};

class Fill : public Serializeable {
 public:
  // Only an opacity strictly between 0 and 1 is written; any other fills opaquely.
  explicit Fill(const Color& color = Color::Transparent, double opacity = 1)
      : color_(color), opacity_(opacity) {}

  std::string toString(const Layout& layout) const override;

  const Color& color() const { return color_; }
  // The opacity that the text gives: 1 where none is written.
  double writtenOpacity() const { return opacity_ > 0 && opacity_ < 1 ? asWritten(opacity_) : 1; }

 private:
  Color color_;
  double opacity_;
};

class Stroke : public Serializeable {
 public:
  // With a negative width nothing is written, and the group's stroke applies.
  explicit Stroke(double width = -1, const Color& color = Color::Transparent,
                  bool nonScaling = false)
      : width_(width), color_(color), nonScaling_(nonScaling) {}

  std::string toString(const Layout& layout) const override;

  // When it is not, the group's stroke applies.
  bool isWritten() const { return width_ >= 0; }
  double writtenWidth(const Layout& layout) const {
    return asWritten(translateScale(width_, layout));
  }
  const Color& color() const { return color_; }
  bool isNonScaling() const { return nonScaling_; }

 private:
  double width_;
  Color color_;
  bool nonScaling_;
};

class Font : public Serializeable {
 public:
  Font(double size, bool bold, bool italic, std::string family)
      : size_(size), bold_(bold), italic_(italic), family_(std::move(family)) {}

  std::string toString(const Layout& layout) const override;

 private:
  double size_;
  bool bold_;
  bool italic_;
  std::string family_;
};

}  // namespace svg
