#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/graphic/values.h"

namespace svg {
class Shape;
struct Point;
}  // namespace svg

namespace SnapshotLib::Drawing {

class Graphic;

// Which point of a text lies on its position. Other values leave the text unadjusted.
enum class TextAnchor : int { Start = 1, Middle, End };
enum class DominantBaseline : int { Auto = 1, Middle, Hanging };

// A drawable item. Scaling by a negative factor mirrors positions; pen weights are never scaled.
class IGraphicPrimitive {
 public:
  virtual ~IGraphicPrimitive() = default;

  virtual bool parse(const JsonDoc::Node& node) = 0;
  virtual JsonDoc::Node toJson() const = 0;

  virtual void scale(double factor) = 0;
  virtual void scaleX(double factor) = 0;
  virtual void scaleY(double factor) = 0;
  virtual void translate(GraphicPoint offset) = 0;

 private:
  friend class Graphic;

  // Null when there is nothing to draw.
  virtual std::unique_ptr<svg::Shape> toSvg() const = 0;
  // Draws on the current PDF page, onto which the primitive has already been flipped. The counters
  // hold the last brush, pen and font number defined there.
  virtual void toPdf(int& brushCounter, int& penCounter, int& fontCounter) const = 0;
  // Adds a copy of itself, which shares nothing with it.
  virtual void addCopyTo(Graphic& graphic) const = 0;
};

// A primitive with a pen and, once it is filled, a brush. Its JSON form starts with those two.
class GraphicColoredPrimitive : public IGraphicPrimitive {
 public:
  std::optional<GraphicBrush> getBrush() const { return brush_; }
  void setBrush(const GraphicBrush& brush) { brush_ = brush; }
  const GraphicPen& getPen() const { return pen_; }
  void setPen(const GraphicPen& pen) { pen_ = pen; }

  // A pen or a brush that does not read stays as it was.
  bool parse(const JsonDoc::Node& node) override;
  JsonDoc::Node toJson() const override;

 protected:
  GraphicColoredPrimitive() = default;

 private:
  std::optional<GraphicBrush> brush_;
  GraphicPen pen_;
};

// The position and size of a rectangle, an ellipse or a picture.
template <class Primitive>
class BoxPrimitive : public Primitive {
 public:
  BoxPrimitive() = default;
  BoxPrimitive(GraphicPoint position, double width, double height)
      : width_(width), height_(height), position_(position) {}

  GraphicPoint getPosition() const { return position_; }
  void setPosition(GraphicPoint position) { position_ = position; }
  double getWidth() const { return width_; }
  void setWidth(double width) { width_ = width; }
  double getHeight() const { return height_; }
  void setHeight(double height) { height_ = height; }

  void scale(double factor) override {
    scaleX(factor);
    scaleY(factor);
  }
  void scaleX(double factor) override {
    position_ = {position_.x() * factor, position_.y()};
    width_ *= std::abs(factor);
  }
  void scaleY(double factor) override {
    position_ = {position_.x(), position_.y() * factor};
    height_ *= std::abs(factor);
  }
  void translate(GraphicPoint offset) override { position_ += offset; }

 protected:
  double width_ = 0;
  double height_ = 0;
  GraphicPoint position_;
};

class ColoredBoxPrimitive : public BoxPrimitive<GraphicColoredPrimitive> {
 public:
  using BoxPrimitive::BoxPrimitive;
  ColoredBoxPrimitive() = default;
  ColoredBoxPrimitive(GraphicPoint position, double width, double height, GraphicBrush brush);

  bool parse(const JsonDoc::Node& node) override;
  JsonDoc::Node toJson() const override;
};

// The position is the top-left corner.
class GraphicRectangle : public ColoredBoxPrimitive {
 public:
  using ColoredBoxPrimitive::ColoredBoxPrimitive;

 private:
  std::unique_ptr<svg::Shape> toSvg() const override;
  void toPdf(int& brushCounter, int& penCounter, int& fontCounter) const override;
  void addCopyTo(Graphic& graphic) const override;
};

// The position is the centre; width and height are the diameters. Without a brush, PDF output draws
// a circle of that width.
class GraphicEllipse : public ColoredBoxPrimitive {
 public:
  using ColoredBoxPrimitive::ColoredBoxPrimitive;

 private:
  std::unique_ptr<svg::Shape> toSvg() const override;
  void toPdf(int& brushCounter, int& penCounter, int& fontCounter) const override;
  void addCopyTo(Graphic& graphic) const override;
};

// The points of a curve or a polygon.
class PointListPrimitive : public GraphicColoredPrimitive {
 public:
  void addPoint(const GraphicPoint& point);
  void setPoints(const std::vector<GraphicPoint>& points);
  std::vector<GraphicPoint> getPoints() const;

  JsonDoc::Node toJson() const override;

  void scale(double factor) override;
  void scaleX(double factor) override;
  void scaleY(double factor) override;
  void translate(GraphicPoint offset) override;

 protected:
  // Throws std::runtime_error with `invalidPointMessage` for an element that is not a point.
  bool parsePoints(const JsonDoc::Node& node, const char* invalidPointMessage);

  int pointCount() const { return static_cast<int>(coordinates_.size() / 2); }
  const double* coordinates() const { return coordinates_.data(); }
  std::vector<svg::Point> svgPoints() const;

 private:
  // x, y pairs. A large shot has millions, and a GraphicPoint takes half as much room again.
  std::vector<double> coordinates_;
};

// An open line, never filled. With fewer than two points it draws nothing.
class GraphicCurve : public PointListPrimitive {
 public:
  bool parse(const JsonDoc::Node& node) override;

 private:
  std::unique_ptr<svg::Shape> toSvg() const override;
  void toPdf(int& brushCounter, int& penCounter, int& fontCounter) const override;
  void addCopyTo(Graphic& graphic) const override;
};

// With fewer than three points it draws nothing.
class GraphicPolygon : public PointListPrimitive {
 public:
  bool parse(const JsonDoc::Node& node) override;

 private:
  std::unique_ptr<svg::Shape> toSvg() const override;
  void toPdf(int& brushCounter, int& penCounter, int& fontCounter) const override;
  void addCopyTo(Graphic& graphic) const override;
};

// One line of UTF-8 text in the brush's colour, or black.
class GraphicText : public GraphicColoredPrimitive {
 public:
  GraphicText() = default;
  GraphicText(std::string text, GraphicPoint position, GraphicFont font)
      : text_(std::move(text)), position_(position), font_(std::move(font)) {}

  std::string getText() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  GraphicPoint getPosition() const { return position_; }
  void setPosition(GraphicPoint position) { position_ = position; }
  GraphicFont getFont() const { return font_; }
  void setFont(const GraphicFont& font) { font_ = font; }
  TextAnchor getAnchor() const { return anchor_; }
  void setAnchor(TextAnchor anchor) { anchor_ = anchor; }
  DominantBaseline getBaseline() const { return baseline_; }
  void setBaseline(DominantBaseline baseline) { baseline_ = baseline; }

  bool parse(const JsonDoc::Node& node) override;
  JsonDoc::Node toJson() const override;

  // Here, unlike in scaleY, the font size takes the sign of the factor.
  void scale(double factor) override;
  void scaleX(double factor) override;
  void scaleY(double factor) override;
  void translate(GraphicPoint offset) override { position_ += offset; }

 private:
  std::unique_ptr<svg::Shape> toSvg() const override;
  void toPdf(int& brushCounter, int& penCounter, int& fontCounter) const override;
  void addCopyTo(Graphic& graphic) const override;

  std::string text_;
  GraphicPoint position_;
  GraphicFont font_;
  TextAnchor anchor_ = TextAnchor::Start;
  DominantBaseline baseline_ = DominantBaseline::Auto;
};

}  // namespace SnapshotLib::Drawing
