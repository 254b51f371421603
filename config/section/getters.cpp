#include <algorithm>
#include <memory>
#include <utility>

#include "config/call_log/logged_default.h"
#include "config/section/conversion.h"
#include "config/section/json5_section0.h"

namespace {

// What was read stays in smart pointers until nothing can fail any more, and is then handed over.
template <class T>
T handOver(T& plain) {
  return plain;
}

template <class T>
auto* handOver(std::unique_ptr<T>& owned) {
  return owned.release();
}

template <class T, class Item>
T* handOverArray(std::vector<Item>& items) {
  auto array = std::make_unique<T[]>(items.size());
  std::ranges::transform(items, array.get(), [](Item& item) { return handOver(item); });
  return array.release();
}

}  // namespace

template <class T>
void JSON5Section0::pushForConstantValue(const Request& request, const T& fallback) {
  record(request, cordana::loggedDefault(fallback));
}

template <class T>
void JSON5Section0::pushForConstantArrayValue(const Request& request, const T* fallback,
                                              int count) {
  record(request, cordana::loggedDefault(fallback, count));
}

template <class Read>
std::optional<Read> JSON5Section0::read(const Request& request, const json::value* found,
                                        Converter<Read> convert) const {
  if (!found) return std::nullopt;
  return (Conversion(*this, request, *found).*convert)();
}

template <class T, class Read>
T JSON5Section0::getValue(const Request& request, T fallback, Converter<Read> convert) {
  pushForConstantValue(request, fallback);
  std::optional<Read> result = read(request, lookUp(request), convert);
  return result ? handOver(*result) : fallback;
}

template <class T, class Read>
const T* JSON5Section0::getArray(const Request& request, int& count, const T* fallback,
                                 int fallbackCount, Converter<Read> convert) {
  pushForConstantArrayValue(request, fallback, fallbackCount);
  const json::value* found = lookUp(request);
  // The length is reported even when an element then makes the conversion throw.
  if (found && found->type() == json::value_type::array) {
    count = static_cast<int>(found->elements().size());
  }
  std::optional<Read> items = read(request, found, convert);
  count = items ? static_cast<int>(items->size()) : fallbackCount;
  return items ? handOverArray<T>(*items) : fallback;
}

int JSON5Section0::ParamInt(Text key, int fallback, Text comment, bool constant) {
  return getValue(request(key, "i", comment, constant), fallback, &Conversion::toInt);
}

double JSON5Section0::ParamDouble(Text key, double fallback, Text comment, bool constant) {
  return getValue(request(key, "r", comment, constant), fallback, &Conversion::toDouble);
}

const wchar_t* JSON5Section0::ParamString(Text key, const wchar_t* fallback, Text comment,
                                          bool constant) {
  return getValue(request(key, "s", comment, constant), fallback, &Conversion::toString);
}

const wchar_t* JSON5Section0::ParamDate(Text key, const wchar_t* fallback, Text comment,
                                        bool constant) {
  return getValue(request(key, "d", comment, constant), fallback, &Conversion::toString);
}

const wchar_t* JSON5Section0::ParamTime(Text key, const wchar_t* fallback, Text comment,
                                        bool constant) {
  return getValue(request(key, "t", comment, constant), fallback, &Conversion::toString);
}

const int* JSON5Section0::ParamColor(Text key, const int* fallback, Text comment, bool constant) {
  return getValue(request(key, "c", comment, constant), fallback, &Conversion::toComponents);
}

ColorParam JSON5Section0::ParamColor2(Text key, ColorParam fallback, Text comment, bool constant) {
  return getValue(request(key, "c", comment, constant), fallback, &Conversion::toColor);
}

const int* JSON5Section0::ParamIntArray(Text key, int& count, const int* fallback,
                                        int fallbackCount, Text comment, bool constant) {
  return getArray(request(key, "ai", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toIntArray);
}

const double* JSON5Section0::ParamDoubleArray(Text key, int& count, const double* fallback,
                                              int fallbackCount, Text comment, bool constant) {
  return getArray(request(key, "ar", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toDoubleArray);
}

const wchar_t* const* JSON5Section0::ParamStringArray(Text key, int& count,
                                                      const wchar_t* const* fallback,
                                                      int fallbackCount, Text comment,
                                                      bool constant) {
  return getArray(request(key, "as", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toStringArray);
}

const int* const* JSON5Section0::ParamColorArray(Text key, int& count, const int* const* fallback,
                                                 int fallbackCount, Text comment, bool constant) {
  return getArray(request(key, "ac", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toComponentsArray);
}

const ColorParam* JSON5Section0::ParamColorArray2(Text key, int& count, const ColorParam* fallback,
                                                  int fallbackCount, Text comment, bool constant) {
  return getArray(request(key, "ac", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toColorArray);
}

const int* JSON5Section0::ParamLI(Text key, int& count, const int* fallback, int fallbackCount,
                                  Text comment, bool constant) {
  return getArray(request(key, "li", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toIntList);
}

const double* JSON5Section0::ParamLR(Text key, int& count, const double* fallback,
                                     int fallbackCount, Text comment, bool constant) {
  return getArray(request(key, "lr", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toDoubleList);
}

const wchar_t* const* JSON5Section0::ParamLS(Text key, int& count, const wchar_t* const* fallback,
                                             int fallbackCount, Text comment, bool constant) {
  return getArray(request(key, "ls", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toStringList);
}

const wchar_t* const* JSON5Section0::ParamLX(Text key, int& count, const wchar_t* const* fallback,
                                             int fallbackCount, Text comment, bool constant) {
  return getArray(request(key, "lx", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toStringList);
}

const PaletteParam* JSON5Section0::getPalette(Text key, const PaletteParam* fallback, Text comment,
                                              bool constant) {
  return getValue(request(key, "p", comment, constant), fallback, &Conversion::toPalette);
}

const PaletteParam* const* JSON5Section0::getPaletteArray(Text key, int& count,
                                                          const PaletteParam* const* fallback,
                                                          int fallbackCount, Text comment,
                                                          bool constant) {
  return getArray(request(key, "ap", comment, constant), count, fallback, fallbackCount,
                  &Conversion::toPaletteArray);
}
