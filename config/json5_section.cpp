#include "config/json5_section.h"

#include <utility>

#include "config/section/json5_section0.h"

JSON5Section::JSON5Section(std::unique_ptr<JSON5Section0> impl) : impl_(std::move(impl)) {}

JSON5Section::~JSON5Section() = default;

int JSON5Section::ParamInt(Text key, int fallback, Text comment, bool constant) {
  return impl_->ParamInt(key, fallback, comment, constant);
}

double JSON5Section::ParamDouble(Text key, double fallback, Text comment, bool constant) {
  return impl_->ParamDouble(key, fallback, comment, constant);
}

const wchar_t* JSON5Section::ParamString(Text key, const wchar_t* fallback, Text comment,
                                         bool constant) {
  return impl_->ParamString(key, fallback, comment, constant);
}

const wchar_t* JSON5Section::ParamDate(Text key, const wchar_t* fallback, Text comment,
                                       bool constant) {
  return impl_->ParamDate(key, fallback, comment, constant);
}

const wchar_t* JSON5Section::ParamTime(Text key, const wchar_t* fallback, Text comment,
                                       bool constant) {
  return impl_->ParamTime(key, fallback, comment, constant);
}

const int* JSON5Section::ParamColor(Text key, const int* fallback, Text comment, bool constant) {
  return impl_->ParamColor(key, fallback, comment, constant);
}

ColorParam JSON5Section::ParamColor2(Text key, ColorParam fallback, Text comment, bool constant) {
  return impl_->ParamColor2(key, fallback, comment, constant);
}

const int* JSON5Section::ParamIntArray(Text key, int& count, const int* fallback, int fallbackCount,
                                       Text comment, bool constant) {
  return impl_->ParamIntArray(key, count, fallback, fallbackCount, comment, constant);
}

const double* JSON5Section::ParamDoubleArray(Text key, int& count, const double* fallback,
                                             int fallbackCount, Text comment, bool constant) {
  return impl_->ParamDoubleArray(key, count, fallback, fallbackCount, comment, constant);
}

const wchar_t* const* JSON5Section::ParamStringArray(Text key, int& count,
                                                     const wchar_t* const* fallback,
                                                     int fallbackCount, Text comment,
                                                     bool constant) {
  return impl_->ParamStringArray(key, count, fallback, fallbackCount, comment, constant);
}

const int* const* JSON5Section::ParamColorArray(Text key, int& count, const int* const* fallback,
                                                int fallbackCount, Text comment, bool constant) {
  return impl_->ParamColorArray(key, count, fallback, fallbackCount, comment, constant);
}

const ColorParam* JSON5Section::ParamColorArray2(Text key, int& count, const ColorParam* fallback,
                                                 int fallbackCount, Text comment, bool constant) {
  return impl_->ParamColorArray2(key, count, fallback, fallbackCount, comment, constant);
}

const int* JSON5Section::ParamLI(Text key, int& count, const int* fallback, int fallbackCount,
                                 Text comment, bool constant) {
  return impl_->ParamLI(key, count, fallback, fallbackCount, comment, constant);
}

const double* JSON5Section::ParamLR(Text key, int& count, const double* fallback, int fallbackCount,
                                    Text comment, bool constant) {
  return impl_->ParamLR(key, count, fallback, fallbackCount, comment, constant);
}

const wchar_t* const* JSON5Section::ParamLS(Text key, int& count, const wchar_t* const* fallback,
                                            int fallbackCount, Text comment, bool constant) {
  return impl_->ParamLS(key, count, fallback, fallbackCount, comment, constant);
}

const wchar_t* const* JSON5Section::ParamLX(Text key, int& count, const wchar_t* const* fallback,
                                            int fallbackCount, Text comment, bool constant) {
  return impl_->ParamLX(key, count, fallback, fallbackCount, comment, constant);
}

const PaletteParam* JSON5Section::ParamPalette(Text key, const PaletteParam* fallback, Text comment,
                                               bool constant) {
  return impl_->getPalette(key, fallback, comment, constant);
}

const PaletteParam* const* JSON5Section::ParamPaletteArray(Text key, int& count,
                                                           const PaletteParam* const* fallback,
                                                           int fallbackCount, Text comment,
                                                           bool constant) {
  return impl_->getPaletteArray(key, count, fallback, fallbackCount, comment, constant);
}
