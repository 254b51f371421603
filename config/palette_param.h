#pragma once

#include <memory>

#include "config/color_param.h"

// A named list of colour stops. Copies share the stops and the name, and the last one frees them.
struct PaletteParam {
  struct Stop {
    double position = 0;
    ColorParam color;
  };

  PaletteParam() = default;
  // Copies `stopCount` positions and colours, and the name.
  PaletteParam(const double* positions, const ColorParam* colors, int stopCount, int paletteIndex,
               const wchar_t* paletteName);

  // Moving copies as well, so `count` always matches `entries`.
  PaletteParam(const PaletteParam&) = default;
  PaletteParam& operator=(const PaletteParam&) = default;

  int getIndex() const { return index; }
  // Stays the palette's. Null for a palette without a name.
  const wchar_t* getName() const { return name.get(); }
  // Hands out two new arrays, which the caller frees with delete[].
  void getColorSet(double*& positions, ColorParam*& colors, int& stopCount) const;

  std::shared_ptr<Stop[]> entries;
  int count = 0;
  int index = 0;
  std::shared_ptr<wchar_t[]> name;
};
