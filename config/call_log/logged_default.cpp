/*
 * Turns defaults into json5 values through overloads that build on one another: a colour becomes
 * an array of components, and a palette an object around the array of its stops.
 */
#include "config/call_log/logged_default.h"

#include "config/text.h"

namespace cordana {

json5::value loggedDefault(double number) { return {number}; }

json5::value loggedDefault(const wchar_t* text) { return {narrow(text)}; }

json5::value loggedDefault(const ColorParam& color) {
  const int components[] = {color.c0, color.c1, color.c2, color.c3};
  // The array decays to const int*, which selects the overload that reads kComponentCount items.
  return loggedDefault(components);
}

json5::value loggedDefault(const int* color) {
  return loggedDefault(color, ColorParam::kComponentCount);
}

json5::value loggedDefault(const PaletteParam::Stop& stop) {
  json5::value logged = loggedDefault(stop.color);
  auto& numbers = std::get<json5::array>(logged.content);
  // The position goes in front of the colour's components, so that a stop is one flat array.
  numbers.insert(numbers.begin(), loggedDefault(stop.position));
  return logged;
}

json5::value loggedDefault(const PaletteParam* palette) {
  if (!palette) return {json5::array()};
  return {json5::object{{"arColorSet", loggedDefault(palette->entries.get(), palette->count)},
                        {"sName", loggedDefault(palette->getName())},
                        {"iIndex", loggedDefault(palette->getIndex())}}};
}

}  // namespace cordana
