#pragma once

#include <memory>

#include "config/color_param.h"
#include "config/palette_param.h"

class JSON5Section0;

// The parameters of one section of a configuration file; see CfgParser::Section.
//
// A key starts with the prefix of its type, given below, and may be requested once. Each request is
// recorded in the call log with its fallback and comment. A `constant` is not looked up at all. A
// wrong prefix, a missing key or a value of the wrong type is logged and gives the fallback (and
// `fallbackCount`).
//
// A returned pointer that differs from the fallback belongs to the caller, as does every pointer in
// such an array: a palette is freed with delete, everything else with delete[].
//
// An element of the wrong type inside a value throws json::exception. A number that has to be an
// int and cannot be one throws std::out_of_range or std::invalid_argument, except in a list.
class JSON5Section {
 public:
  using Text = const wchar_t*;

  explicit JSON5Section(std::unique_ptr<JSON5Section0> impl);
  ~JSON5Section();

  // "i": a number, truncated toward zero.
  int ParamInt(Text key, int fallback, Text comment, bool constant);

  // "r": a number.
  double ParamDouble(Text key, double fallback, Text comment, bool constant);

  // "s", "d", "t": a string. The form of a date or a time is not checked.
  const wchar_t* ParamString(Text key, const wchar_t* fallback, Text comment, bool constant);
  const wchar_t* ParamDate(Text key, const wchar_t* fallback, Text comment, bool constant);
  const wchar_t* ParamTime(Text key, const wchar_t* fallback, Text comment, bool constant);

  // "c": an array of four numbers.
  const int* ParamColor(Text key, const int* fallback, Text comment, bool constant);
  ColorParam ParamColor2(Text key, ColorParam fallback, Text comment, bool constant);

  // "ai", "ar", "as", "ac": an array of numbers, strings or colours.
  const int* ParamIntArray(Text key, int& count, const int* fallback, int fallbackCount,
                           Text comment, bool constant);
  const double* ParamDoubleArray(Text key, int& count, const double* fallback, int fallbackCount,
                                 Text comment, bool constant);
  const wchar_t* const* ParamStringArray(Text key, int& count, const wchar_t* const* fallback,
                                         int fallbackCount, Text comment, bool constant);
  const int* const* ParamColorArray(Text key, int& count, const int* const* fallback,
                                    int fallbackCount, Text comment, bool constant);
  const ColorParam* ParamColorArray2(Text key, int& count, const ColorParam* fallback,
                                     int fallbackCount, Text comment, bool constant);

  // "li", "lr", "ls", "lx": a string of integers, reals or texts, split at every comma.
  const int* ParamLI(Text key, int& count, const int* fallback, int fallbackCount, Text comment,
                     bool constant);
  const double* ParamLR(Text key, int& count, const double* fallback, int fallbackCount,
                        Text comment, bool constant);
  const wchar_t* const* ParamLS(Text key, int& count, const wchar_t* const* fallback,
                                int fallbackCount, Text comment, bool constant);
  const wchar_t* const* ParamLX(Text key, int& count, const wchar_t* const* fallback,
                                int fallbackCount, Text comment, bool constant);

  // "p": {sName, iIndex, arColorSet: [[position, c0, c1, c2, c3], ...]}.
  const PaletteParam* ParamPalette(Text key, const PaletteParam* fallback, Text comment,
                                   bool constant);

  // "ap": an array of palettes. An element that is not one gives a null pointer.
  const PaletteParam* const* ParamPaletteArray(Text key, int& count,
                                               const PaletteParam* const* fallback,
                                               int fallbackCount, Text comment, bool constant);

 private:
  std::unique_ptr<JSON5Section0> impl_;
};
