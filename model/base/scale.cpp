/*
 * Finds the colour for a number by interpolating between the items of a sorted map, and writes and
 * reads those items as JSON. Reading adds items through addItem, which keeps NaN out: it compares
 * false with every key and would break the order that getColor searches by.
 */
#include "model/base/scale.h"

#include <cmath>

#include "model/io/members.h"

namespace SnapshotLib::Base {
namespace {

using Utils::Aliases;

Color blend(const Color& from, const Color& to, double share) {
  const auto channel = [&](int (Color::*get)() const) {
    // The cast drops the fraction: halfway from 0 to 255 is 127.5, which gives 127.
    return static_cast<int>(std::lerp((from.*get)(), (to.*get)(), share));
  };
  return {channel(&Color::getRed), channel(&Color::getGreen), channel(&Color::getBlue),
          channel(&Color::getAlpha)};
}

// The value may be any number, but the three components must be integers.
bool isItem(const JsonDoc::Node& node) {
  return IO::isArrayOf(4, node) && node.get(0).isNumber() && node.get(1).isInteger() &&
         node.get(2).isInteger() && node.get(3).isInteger();
}

}  // namespace

void Scale::addItem(double value, int red, int green, int blue) {
  if (!std::isnan(value)) items_.try_emplace(value, red, green, blue, 255);
}

Color Scale::getColor(double value) const {
  if (items_.empty() || std::isnan(value)) return {0, 0, 0, 0};
  // This is the first key greater than the value, so an exact match ends up in below. With items
  // at 0 and 10, the value 2.5 lies between them with share 0.25, -1 gets the colour of 0, and 12
  // that of 10.
  const auto above = items_.upper_bound(value);
  if (above == items_.begin()) return above->second;
  const auto below = std::prev(above);
  if (above == items_.end() || below->first == value) return below->second;
  const double share = (value - below->first) / (above->first - below->first);
  // There is no share when the lower key is infinitely far away.
  return std::isnan(share) ? above->second : blend(below->second, above->second, share);
}

JsonDoc::Node Scale::serialize() const {
  JsonDoc::Node items = JsonDoc::array();
  for (const auto& [value, color] : items_) {
    // Alpha is left out, as addItem sets it to 255 on reading.
    items.add(IO::arrayOf(value, color.getRed(), color.getGreen(), color.getBlue()));
  }
  JsonDoc::Node node = JsonDoc::object();
  node.add(Aliases::NAME, name_);
  node.add(Aliases::ITEMS, items);
  return node;
}

BaseLibClass* Scale::deserialize(JsonDoc::Node node) {
  IO::read(node.get(Aliases::NAME), name_);
  const JsonDoc::Node items = node.get(Aliases::ITEMS);
  if (!items.isArray()) return this;
  for (const auto& [name, item] : items) {
    // A malformed item is skipped and the rest still read. They join the items already held, whose
    // colours win for equal values.
    if (!isItem(item)) continue;
    addItem(item.get(0).toDouble(), item.get(1).toInt(), item.get(2).toInt(), item.get(3).toInt());
  }
  return this;
}

}  // namespace SnapshotLib::Base
