#include "config/palette_param.h"

#include <algorithm>

#include "config/text.h"

PaletteParam::PaletteParam(const double* positions, const ColorParam* colors, int stopCount,
                           int paletteIndex, const wchar_t* paletteName)
    : count(std::max(stopCount, 0)), index(paletteIndex) {
  if (paletteName) name = cordana::newCString(paletteName);
  entries = std::make_unique<Stop[]>(count);
  for (int i = 0; i < count; ++i) entries[i] = {positions[i], colors[i]};
}

void PaletteParam::getColorSet(double*& positions, ColorParam*& colors, int& stopCount) const {
  auto newPositions = std::make_unique<double[]>(count);
  auto newColors = std::make_unique<ColorParam[]>(count);
  for (int i = 0; i < count; ++i) {
    newPositions[i] = entries[i].position;
    newColors[i] = entries[i].color;
  }
  positions = newPositions.release();
  colors = newColors.release();
  stopCount = count;
}
