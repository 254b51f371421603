#pragma once

#include <utility>

#include "config/call_log/document.h"
#include "config/palette_param.h"

// A getter's default in the form it would have in a configuration file. A null pointer to a
// colour, a palette or an array gives an empty array.
namespace cordana {

json5::value loggedDefault(double number);
json5::value loggedDefault(const wchar_t* text);
json5::value loggedDefault(const ColorParam& color);
json5::value loggedDefault(const int* color);
json5::value loggedDefault(const PaletteParam::Stop& stop);
json5::value loggedDefault(const PaletteParam* palette);

template <class T>
json5::value loggedDefault(const T* items, int count) {
  json5::array elements;
  for (int i = 0; items && i < count; ++i) elements.push_back(loggedDefault(items[i]));
  return {std::move(elements)};
}

}  // namespace cordana
