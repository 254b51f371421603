/*
 * Checks colours and pens and turns them into JSON arrays and back: red, green, blue, alpha, and
 * for a pen the width as fifth entry. Reading goes through the setters, so a number out of range
 * throws instead of being stored.
 */
#include "model/base/color.h"

#include <stdexcept>

#include "model/io/members.h"

namespace SnapshotLib::Base {
namespace {

// Both ends pass; 256 for red throws with the text "red component = 256".
int checkedComponent(const std::string& name, int value) {
  if (value < 0 || value > 255) {
    throw std::out_of_range(name + " component = " + std::to_string(value));
  }
  return value;
}

}  // namespace

void Color::setRed(int red) { red_ = checkedComponent("red", red); }
void Color::setGreen(int green) { green_ = checkedComponent("green", green); }
void Color::setBlue(int blue) { blue_ = checkedComponent("blue", blue); }
void Color::setAlpha(int alpha) { alpha_ = checkedComponent("alpha", alpha); }

JsonDoc::Node Color::serialize() const { return IO::arrayOf(red_, green_, blue_, alpha_); }

BaseLibClass* Color::deserialize(JsonDoc::Node node) {
  if (IO::isArrayOf(4, node)) readComponents(node);
  return this;
}

// Components are set one by one, so if blue throws, red and green have already changed. An entry
// that is not a number leaves its component alone.
void Color::readComponents(const JsonDoc::Node& node) {
  size_t index = 0;
  for (const auto set : {&Color::setRed, &Color::setGreen, &Color::setBlue, &Color::setAlpha}) {
    const JsonDoc::Node component = node.get(index++);
    if (component.isNumber()) (this->*set)(component.toInt());
  }
}

void Pen::setWidth(double width) {
  if (width < 0) throw std::runtime_error("pen width < 0");
  width_ = width;
}

JsonDoc::Node Pen::serialize() const {
  JsonDoc::Node node = Color::serialize();
  // The base class gives an array, so this lands at index 4, where deserialize looks for it.
  node.add(width_);
  return node;
}

BaseLibClass* Pen::deserialize(JsonDoc::Node node) {
  if (!IO::isArrayOf(5, node)) return this;
  readComponents(node);
  if (node.get(4).isNumber()) setWidth(node.get(4).toDouble());
  return this;
}

}  // namespace SnapshotLib::Base
