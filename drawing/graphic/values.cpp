/*
 * Writes each value as an array and reads it back through the same list of fields. The array
 * carries no field names, so the two methods of a type must list the same fields in the same
 * order.
 */
#include "drawing/graphic/values.h"

#include "drawing/graphic/json_form.h"

namespace SnapshotLib::Drawing {

using JsonDoc::Node;
using JsonForm::arrayOf;
using JsonForm::readArray;

Node GraphicPoint::toJson() const { return arrayOf(x_, y_); }

bool GraphicPoint::parse(const Node& node) { return readArray(node, x_, y_); }

Node GraphicColor::toJson() const { return arrayOf(red_, green_, blue_, alpha_); }

bool GraphicColor::parse(const Node& node) { return readArray(node, red_, green_, blue_, alpha_); }

Node GraphicBrush::toJson() const { return arrayOf(color_, style_); }

bool GraphicBrush::parse(const Node& node) { return readArray(node, color_, style_); }

Node GraphicPen::toJson() const { return arrayOf(weight_, color_, style_); }

bool GraphicPen::parse(const Node& node) { return readArray(node, weight_, color_, style_); }

Node GraphicFont::toJson() const {
  // Adding or moving a field changes the form that `parse` accepts, so fonts written before would
  // no longer be read.
  return arrayOf(size_, bold_, italic_, underline_, fontFilepath_, fontFamily_);
}

bool GraphicFont::parse(const Node& node) {
  return readArray(node, size_, bold_, italic_, underline_, fontFilepath_, fontFamily_);
}

}  // namespace SnapshotLib::Drawing
