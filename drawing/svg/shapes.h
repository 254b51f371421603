#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "drawing/svg/style.h"

namespace svg {

enum class TextAnchor { Start = 1, Middle, End };
enum class DominantBaseline { Auto = 1, Middle, Hanging };

// Draws shapes from the numbers that their text holds, as a renderer that read the text would.
// Coordinates are those of the document.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual void polygon(std::span<const Point> points, bool closed, const Fill& fill,
                       const Stroke& stroke) = 0;
  virtual void rectangle(const Point& topLeft, const Dimensions& size, const Fill& fill,
                         const Stroke& stroke) = 0;
  virtual void ellipse(const Point& centre, const Dimensions& radii, const Fill& fill,
                       const Stroke& stroke) = 0;
  // The text of a group that holds one shape that only a renderer draws, such as a text.
  virtual void markup(std::string group) = 0;
  // A picture, as Base64 text, that the renderer draws in place of one that it would leave out.
  virtual std::optional<std::string> smallerPicture(const std::string&) { return std::nullopt; }
};

// One element, written as one line.
class Shape : public Serializeable {
 public:
  virtual void offset(const Point& by) = 0;
  // Hands the shape to the painter as the text would give it, with `inherited` for a stroke that
  // is not written. The default is the shape's text in a group of that fill and stroke.
  virtual void paint(Painter& painter, const Layout& layout, const Fill& inheritedFill,
                     const Stroke& inheritedStroke) const;

 protected:
  Shape(const Fill& fill, const Stroke& stroke) : fill_(fill), stroke_(stroke) {}
  std::string paintAttributes(const Layout& layout) const;
  const Fill& fill() const { return fill_; }
  const Stroke& stroke(const Stroke& inherited) const {
    return stroke_.isWritten() ? stroke_ : inherited;
  }

 private:
  Fill fill_;
  Stroke stroke_;
};

// A shape that one point places.
class PlacedShape : public Shape {
 public:
  void offset(const Point& by) override;

 protected:
  PlacedShape(const Point& position, const Fill& fill, const Stroke& stroke)
      : Shape(fill, stroke), position_(position) {}
  std::string position(std::string_view xName, std::string_view yName, const Layout& layout) const;
  Point writtenPosition(const Layout& layout) const;
  const Point& placement() const { return position_; }

 private:
  Point position_;
};

class Elipse : public PlacedShape {
 public:
  Elipse(const Point& centre, double radiusX, double radiusY, const Fill& fill,
         const Stroke& stroke)
      : PlacedShape(centre, fill, stroke), radiusX_(radiusX), radiusY_(radiusY) {}

  std::string toString(const Layout& layout) const override;
  void paint(Painter& painter, const Layout& layout, const Fill& inheritedFill,
             const Stroke& inheritedStroke) const override;

 private:
  double radiusX_;
  double radiusY_;
};

class Rectangle : public PlacedShape {
 public:
  Rectangle(const Point& topLeft, double width, double height, const Fill& fill,
            const Stroke& stroke)
      : PlacedShape(topLeft, fill, stroke), size_{width, height} {}

  std::string toString(const Layout& layout) const override;
  void paint(Painter& painter, const Layout& layout, const Fill& inheritedFill,
             const Stroke& inheritedStroke) const override;

 private:
  Dimensions size_;
};

class Image : public PlacedShape {
 public:
  // `data` is a PNG or JPEG file as Base64 text.
  Image(const Point& topLeft, std::string data, double width, double height)
      : PlacedShape(topLeft, Fill(), Stroke()), data_(std::move(data)), size_{width, height} {}

  std::string toString(const Layout& layout) const override;
  void paint(Painter& painter, const Layout& layout, const Fill& inheritedFill,
             const Stroke& inheritedStroke) const override;

 private:
  std::string data_;
  Dimensions size_;
};

class Text : public PlacedShape {
 public:
  Text(const Point& origin, std::string content, Font font, TextAnchor anchor,
       DominantBaseline baseline, const Fill& fill, const Stroke& stroke)
      : PlacedShape(origin, fill, stroke),
        content_(std::move(content)),
        font_(std::move(font)),
        anchor_(anchor),
        baseline_(baseline) {}

  std::string toString(const Layout& layout) const override;

 private:
  std::string content_;
  Font font_;
  TextAnchor anchor_;
  DominantBaseline baseline_;
};

// A shape that runs through a list of points.
class PointsShape : public Shape {
 public:
  PointsShape(std::vector<Point> points, const Fill& fill, const Stroke& stroke)
      : Shape(fill, stroke), points_(std::move(points)) {}

  void offset(const Point& by) override;

 protected:
  std::string element(std::string_view name, const Layout& layout) const;
  void paint(Painter& painter, const Layout& layout, const Stroke& inheritedStroke,
             bool closed) const;

 private:
  std::vector<Point> points_;
};

class Polygon : public PointsShape {
 public:
  using PointsShape::PointsShape;
  std::string toString(const Layout& layout) const override { return element("polygon", layout); }
  void paint(Painter& painter, const Layout& layout, const Fill&,
             const Stroke& inheritedStroke) const override {
    PointsShape::paint(painter, layout, inheritedStroke, /*closed=*/true);
  }
};

class Polyline : public PointsShape {
 public:
  using PointsShape::PointsShape;
  std::string toString(const Layout& layout) const override { return element("polyline", layout); }
  void paint(Painter& painter, const Layout& layout, const Fill&,
             const Stroke& inheritedStroke) const override {
    PointsShape::paint(painter, layout, inheritedStroke, /*closed=*/false);
  }
};

class Group : public Serializeable {
 public:
  Group(const Fill& fill, const Stroke& stroke) : fill_(fill), stroke_(stroke) {}

  void append(std::unique_ptr<Shape> shape) { shapes_.push_back(std::move(shape)); }
  std::string toString(const Layout& layout) const override;

 private:
  Fill fill_;
  Stroke stroke_;
  std::vector<std::unique_ptr<Shape>> shapes_;
};

}  // namespace svg
