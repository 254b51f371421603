/*
 * Builds primitives that are ready to be added to a graphic, so that a drawing can be written as a
 * row of calls. The outline helpers go through one template that constructs the primitive and
 * gives it its pen. They set no brush, so the shapes start unfilled. The results are shared
 * pointers, so a graphic that takes one keeps it alive.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drawing/graphic/graphic.h"
#include "model/base/color.h"

// Finished primitives in one call, for the library's own drawings.
namespace SnapshotLib::Drawing {

inline const GraphicColor kBlack(0, 0, 0, 255);
inline const GraphicColor kHalfBlack(0, 0, 0, 128);

inline GraphicColor toGraphicColor(const Base::Color& color) {
  return {color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha()};
}

inline GraphicBrush makeBrush(const GraphicColor& color) {
  GraphicBrush brush;
  brush.setColor(color);
  return brush;
}

inline GraphicFont makeFont(double size) {
  GraphicFont font;
  font.setSize(size);
  return font;
}

// The arguments go to the constructor, which takes no pen; that is why the pen is set afterwards.
template <class Primitive>
std::shared_ptr<Primitive> makeOutlined(const GraphicPen& pen, const auto&... arguments) {
  auto primitive = std::make_shared<Primitive>(arguments...);
  primitive->setPen(pen);
  return primitive;
}

inline std::shared_ptr<GraphicCurve> makeCurve(const std::vector<GraphicPoint>& points,
                                               const GraphicPen& pen) {
  auto curve = makeOutlined<GraphicCurve>(pen);
  curve->setPoints(points);
  return curve;
}

// An ellipse's position is its centre: {5, 5} with a diameter of 2 covers 4 to 6 on both axes.
inline std::shared_ptr<GraphicEllipse> makeCircle(const GraphicPoint& centre, double diameter,
                                                  const GraphicPen& pen) {
  return makeOutlined<GraphicEllipse>(pen, centre, diameter, diameter);
}

// A rectangle's position is its corner: {5, 5} with a side of 2 covers 5 to 7 on both axes.
inline std::shared_ptr<GraphicRectangle> makeSquare(const GraphicPoint& topLeft, double side,
                                                    const GraphicPen& pen) {
  return makeOutlined<GraphicRectangle>(pen, topLeft, side, side);
}

// Sets no brush, so the text comes out black until the caller gives it one.
inline std::shared_ptr<GraphicText> makeText(std::string content, const GraphicPoint& position,
                                             const GraphicFont& font, TextAnchor anchor,
                                             DominantBaseline baseline) {
  auto text = std::make_shared<GraphicText>(std::move(content), position, font);
  text->setAnchor(anchor);
  text->setBaseline(baseline);
  return text;
}

// The horizontal and the vertical line through the centre of the square from 0 to `side`.
inline void addCross(Graphic& graphic, double side, const GraphicPen& pen) {
  // With a side of 10 this runs from {0, 5} to {10, 5}.
  graphic.addCurve(makeCurve({{0, side / 2}, {side, side / 2}}, pen));
  graphic.addCurve(makeCurve({{side / 2, 0}, {side / 2, side}}, pen));
}

}  // namespace SnapshotLib::Drawing
