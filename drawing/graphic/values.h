/*
 * Holds the small values from which the drawing primitives are built: points, colours, brushes,
 * pens and fonts. Brushes and pens contain a colour and hand out copies of it, so a changed colour
 * takes effect only when it is set again. Every type has usable defaults, so a value can be
 * created first and then filled by its setters or by `parse`. The setters store what they get
 * without checking it.
 */
#pragma once

#include <string>

namespace JsonDoc {
// Declared only, which spares users of these values the JSON headers. Code that calls `toJson` or
// looks into a node needs the full definition.
class Node;
}

// Coordinates and sizes are in drawing units, from the top-left corner, with y growing downward.
// The JSON form of each value is the array of its fields. `parse` accepts that form alone, and
// changes nothing when it fails.
namespace SnapshotLib::Drawing {

enum class GraphicBrushStyle : int { Solid };
// The PDF output hands this value to the page library as a plain number, so renumbering would
// change what is drawn.
enum class GraphicPenLineStyle : int { Solid };

class GraphicPoint {
 public:
  GraphicPoint() = default;
  GraphicPoint(double x, double y) : x_(x), y_(y) {}

  double x() const { return x_; }
  double y() const { return y_; }

  GraphicPoint operator*(double factor) const { return {x_ * factor, y_ * factor}; }
  GraphicPoint operator+(GraphicPoint other) const { return {x_ + other.x_, y_ + other.y_}; }
  // Returns nothing, so additions cannot be chained as they can with built-in numbers.
  void operator+=(const GraphicPoint& other) { *this = *this + other; }

  // Virtual, so a derived type can have a JSON form of its own; copying such an object into a
  // plain GraphicPoint loses it.
  virtual JsonDoc::Node toJson() const;
  virtual bool parse(const JsonDoc::Node& node);

 private:
  double x_ = 0;
  double y_ = 0;
};

// Components run from 0 to 255, unchecked. Alpha 255 is opaque.
class GraphicColor {
 public:
  // Gives black with alpha 0, which is fully transparent and which the SVG output treats as no
  // fill.
  GraphicColor() = default;
  GraphicColor(int red, int green, int blue, int alpha)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

  int r() const { return red_; }
  int g() const { return green_; }
  int b() const { return blue_; }
  int a() const { return alpha_; }

  virtual JsonDoc::Node toJson() const;
  virtual bool parse(const JsonDoc::Node& node);

 private:
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
  int alpha_ = 0;
};

class GraphicBrush {
 public:
  GraphicColor getColor() const { return color_; }
  void setColor(GraphicColor color) { color_ = color; }
  GraphicBrushStyle getStyle() const { return style_; }
  void setStyle(GraphicBrushStyle style) { style_ = style; }

  virtual JsonDoc::Node toJson() const;
  virtual bool parse(const JsonDoc::Node& node);

 private:
  // Black at about half opacity, since 128 / 255 is roughly 0.5. There is no constructor that
  // takes a colour, so another one has to be set afterwards.
  GraphicColor color_{0, 0, 0, 128};
  GraphicBrushStyle style_ = GraphicBrushStyle::Solid;
};

class GraphicPen {
 public:
  GraphicPen() = default;
  // The line style may be left out; weight and colour may not, so a number alone never turns into
  // a pen.
  GraphicPen(double weight, GraphicColor color,
             GraphicPenLineStyle style = GraphicPenLineStyle::Solid)
      : weight_(weight), color_(color), style_(style) {}

  double getWeight() const { return weight_; }
  void setWeight(double weight) { weight_ = weight; }
  GraphicColor getColor() const { return color_; }
  void setColor(GraphicColor color) { color_ = color; }
  GraphicPenLineStyle getStyle() const { return style_; }
  void setStyle(GraphicPenLineStyle style) { style_ = style; }

  virtual JsonDoc::Node toJson() const;
  virtual bool parse(const JsonDoc::Node& node);

 private:
  // In drawing units, so a pen left at its default draws a very thin line.
  double weight_ = 0.001;
  GraphicColor color_{0, 0, 0, 128};
  GraphicPenLineStyle style_ = GraphicPenLineStyle::Solid;
};

// SVG output uses size, family, bold and italic; PDF output uses size and bold.
class GraphicFont {
 public:
  double getSize() const { return size_; }
  void setSize(double size) { size_ = size; }
  bool isBold() const { return bold_; }
  void setBold(bool bold) { bold_ = bold; }
  bool isItalic() const { return italic_; }
  void setItalic(bool italic) { italic_ = italic; }
  bool isUnderline() const { return underline_; }
  void setUnderline(bool underline) { underline_ = underline; }
  // Returns a reference into the font, as the family getter does: it is valid only while the font
  // lives and shows later changes.
  const std::string& getFontFilepath() const { return fontFilepath_; }
  void setFontFilepath(const std::string& path) { fontFilepath_ = path; }
  const std::string& getFontFamily() const { return fontFamily_; }
  void setFontFamily(const std::string& family) { fontFamily_ = family; }

  virtual JsonDoc::Node toJson() const;
  virtual bool parse(const JsonDoc::Node& node);

 private:
  // In drawing units. The SVG output passes it on as it is, while the PDF output multiplies it by
  // 2.835 for the page library and uses it unscaled to align the text.
  double size_ = 1;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  std::string fontFilepath_;
  std::string fontFamily_ = "Verdana";
};

}  // namespace SnapshotLib::Drawing
