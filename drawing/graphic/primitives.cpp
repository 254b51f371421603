/*
 * Reads and writes the JSON forms of the primitives, and scales and moves point lists and texts. A
 * form is an array with the pen first, the brush second and the primitive's own fields after them.
 * toJson appends those fields to what the base class wrote and parse expects them in the same
 * order and number, so the two must change together. Boxes and texts are read whole or not at all,
 * while point lists are filled step by step.
 */
#include "drawing/graphic/primitives.h"

#include <stdexcept>

#include "drawing/graphic/json_form.h"

namespace SnapshotLib::Drawing {
namespace {

using JsonDoc::Node;

// The pen and the brush come first in a JSON form.
constexpr size_t kPenElement = 0;
constexpr size_t kBrushElement = 1;
constexpr size_t kFirstOwnElement = 2;

bool startsWithPenAndBrush(const Node& node) {
  return node.isArray() && node.get(kPenElement).isArray() && node.get(kBrushElement).isArray();
}

// Changes nothing unless the whole form is in order.
bool parseColored(const Node& node, GraphicColoredPrimitive& primitive, auto&... ownFields) {
  // The own fields are read first, all or none, and the pen and brush last, when the form can no
  // longer be refused. The qualified call stays in the base class; a virtual one would come back
  // here without end.
  return startsWithPenAndBrush(node) && JsonForm::readFrom(node, kFirstOwnElement, ownFields...) &&
         primitive.GraphicColoredPrimitive::parse(node);
}

}  // namespace

bool GraphicColoredPrimitive::parse(const Node& node) {
  if (!startsWithPenAndBrush(node)) return false;
  pen_.parse(node.get(kPenElement));
  // Read into a local, so that a brush that does not read leaves the present one untouched.
  if (GraphicBrush brush; brush.parse(node.get(kBrushElement))) brush_ = brush;
  return true;
}

Node GraphicColoredPrimitive::toJson() const {
  // A missing brush is written as an empty array, so that the later fields keep their places and
  // startsWithPenAndBrush still holds.
  return JsonForm::arrayOf(pen_, brush_ ? brush_->toJson() : JsonDoc::array());
}

ColoredBoxPrimitive::ColoredBoxPrimitive(GraphicPoint position, double width, double height,
                                         GraphicBrush brush)
    : BoxPrimitive(position, width, height) {
  setBrush(brush);
}

bool ColoredBoxPrimitive::parse(const Node& node) {
  return parseColored(node, *this, position_, width_, height_);
}

Node ColoredBoxPrimitive::toJson() const {
  return JsonForm::append(GraphicColoredPrimitive::toJson(), position_, width_, height_);
}

// Puts x at an even index and y at the odd one after it; the loops that step by two rely on this.
void PointListPrimitive::addPoint(const GraphicPoint& point) {
  coordinates_.push_back(point.x());
  coordinates_.push_back(point.y());
}

void PointListPrimitive::setPoints(const std::vector<GraphicPoint>& points) {
  coordinates_.clear();
  coordinates_.reserve(2 * points.size());
  for (const GraphicPoint& point : points) addPoint(point);
}

std::vector<GraphicPoint> PointListPrimitive::getPoints() const {
  std::vector<GraphicPoint> points;
  points.reserve(coordinates_.size() / 2);
  for (size_t i = 0; i < coordinates_.size(); i += 2) {
    points.emplace_back(coordinates_[i], coordinates_[i + 1]);
  }
  return points;
}

Node PointListPrimitive::toJson() const {
  Node points = JsonDoc::array();
  for (const GraphicPoint& point : getPoints()) points.add(point.toJson());
  return JsonForm::append(GraphicColoredPrimitive::toJson(), points);
}

// Unlike parseColored, this changes the primitive as it goes: the pen and brush first, then the
// points, which are cleared before the new list is checked. If the third element is not a point,
// the exception leaves the first two in place. An empty list is valid and gives no points.
bool PointListPrimitive::parsePoints(const Node& node, const char* invalidPointMessage) {
  if (node.getCount() != kFirstOwnElement + 1 || !GraphicColoredPrimitive::parse(node)) {
    return false;
  }
  coordinates_.clear();
  const Node points = node.get(kFirstOwnElement);
  if (!points.isArray()) return false;
  for (size_t i = 0; i < points.getCount(); ++i) {
    GraphicPoint point;
    if (!point.parse(points.get(i))) throw std::runtime_error(invalidPointMessage);
    addPoint(point);
  }
  return true;
}

void PointListPrimitive::scale(double factor) {
  for (double& coordinate : coordinates_) coordinate *= factor;
}

void PointListPrimitive::scaleX(double factor) {
  for (size_t i = 0; i < coordinates_.size(); i += 2) coordinates_[i] *= factor;
}

// Starts at 1 to touch only the y values. A negative factor mirrors them, which the flip onto a
// PDF page uses.
void PointListPrimitive::scaleY(double factor) {
  for (size_t i = 1; i < coordinates_.size(); i += 2) coordinates_[i] *= factor;
}

void PointListPrimitive::translate(GraphicPoint offset) {
  for (size_t i = 0; i < coordinates_.size(); i += 2) {
    coordinates_[i] += offset.x();
    coordinates_[i + 1] += offset.y();
  }
}

bool GraphicCurve::parse(const Node& node) { return parsePoints(node, "Invalid point in curve"); }

bool GraphicPolygon::parse(const Node& node) {
  return parsePoints(node, "Invalid point in polygon");
}

bool GraphicText::parse(const Node& node) {
  return parseColored(node, *this, position_, text_, font_, anchor_, baseline_);
}

Node GraphicText::toJson() const {
  return JsonForm::append(GraphicColoredPrimitive::toJson(), position_, text_, font_, anchor_,
                          baseline_);
}

void GraphicText::scale(double factor) {
  position_ = position_ * factor;
  font_.setSize(font_.getSize() * factor);
}

// The font size follows the vertical scale alone: scaleX(2) and scaleY(3) turn size 10 into 30.
void GraphicText::scaleX(double factor) { position_ = {position_.x() * factor, position_.y()}; }

void GraphicText::scaleY(double factor) {
  position_ = {position_.x(), position_.y() * factor};
  // PDF output passes a negative factor, which must mirror the position but not the size: -2 turns
  // y = 5 into -10 and size 10 into 20.
  font_.setSize(font_.getSize() * std::abs(factor));
}

}  // namespace SnapshotLib::Drawing
