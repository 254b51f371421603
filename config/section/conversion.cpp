#include "config/section/conversion.h"

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>

#include "config/json/numbers.h"
#include "config/text.h"

namespace {

constexpr size_t kColorSize = ColorParam::kComponentCount;
constexpr size_t kStopSize = 1 + kColorSize;

bool isNumber(const json::value& value) { return value.type() == json::value_type::number; }
bool isString(const json::value& value) { return value.type() == json::value_type::string; }
bool isArray(const json::value& value) { return value.type() == json::value_type::array; }

bool hasColorSize(const json::value& value) {
  return isArray(value) && value.elements().size() == kColorSize;
}

bool hasPaletteMembers(const json::value& value) {
  return value.find("arColorSet") && value.find("sName") && value.find("iIndex");
}

template <class Source, class Convert>
auto convertAll(const std::vector<Source>& sources, Convert convert) {
  std::vector<std::decay_t<std::invoke_result_t<Convert, const Source&>>> converted;
  converted.reserve(sources.size());
  for (const Source& source : sources) converted.push_back(std::invoke(convert, source));
  return converted;
}

std::string plainText(const json::value& string) { return json::unescape(string.asString()); }

std::unique_ptr<wchar_t[]> newWideString(const std::string& utf8) {
  return cordana::newCString(cordana::widen(utf8));
}

std::unique_ptr<wchar_t[]> readString(const json::value& string) {
  return newWideString(plainText(string));
}

// Components that are missing stay unset, and further ones are ignored.
ColorParam colorOf(std::span<const json::value> numbers) {
  ColorParam color;
  const std::array components = {&color.c0, &color.c1, &color.c2, &color.c3};
  for (size_t i = 0; i < std::min(numbers.size(), components.size()); ++i) {
    *components[i] = numbers[i].asInt();
  }
  return color;
}

ColorParam readColor(const json::value& array) { return colorOf(array.elements()); }

std::unique_ptr<int[]> newComponents(const ColorParam& color) {
  return std::unique_ptr<int[]>(new int[kColorSize]{color.c0, color.c1, color.c2, color.c3});
}

// What follows the last comma is a part even when it is empty.
std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == ',') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

}  // namespace

bool JSON5Section0::Conversion::check(bool fits) const {
  if (!fits) section_.Message6(request_.key, request_.prefix);
  return fits;
}

// Every element that does not fit is logged before the first of them can make `convert` throw.
template <class T, class Fits, class Convert>
auto JSON5Section0::Conversion::toArray(Fits fits, Convert convert) const -> Items<T> {
  if (!check(isArray(value_))) return std::nullopt;
  for (const json::value& element : value_.elements()) check(fits(element));
  return convertAll(value_.elements(), convert);
}

template <class T>
auto JSON5Section0::Conversion::toList(T (*convert)(const std::string&)) const -> Items<T> {
  if (!check(isString(value_))) return std::nullopt;
  try {
    return convertAll(splitAtCommas(plainText(value_)), convert);
  } catch (const std::logic_error&) {  // No digits, or out of range.
    section_.Message6(request_.key, request_.prefix);
    return std::nullopt;
  }
}

std::optional<int> JSON5Section0::Conversion::toInt() const {
  if (!check(isNumber(value_))) return std::nullopt;
  return value_.asInt();
}

std::optional<double> JSON5Section0::Conversion::toDouble() const {
  if (!check(isNumber(value_))) return std::nullopt;
  return value_.asDouble();
}

auto JSON5Section0::Conversion::toString() const -> std::optional<String> {
  if (!check(isString(value_))) return std::nullopt;
  return readString(value_);
}

std::optional<ColorParam> JSON5Section0::Conversion::toColor() const {
  if (!check(isArray(value_))) return std::nullopt;
  if (!hasColorSize(value_)) {
    section_.Message5(request_.key);
    return std::nullopt;
  }
  for (const json::value& component : value_.elements()) check(isNumber(component));
  return readColor(value_);
}

auto JSON5Section0::Conversion::toComponents() const -> std::optional<Components> {
  if (const std::optional<ColorParam> color = toColor()) return newComponents(*color);
  return std::nullopt;
}

auto JSON5Section0::Conversion::toPalette() const -> std::optional<Palette> {
  if (Palette palette = readPalette(value_, &JSON5Section0::Message8)) return palette;
  return std::nullopt;
}

auto JSON5Section0::Conversion::toIntArray() const -> Items<int> {
  return toArray<int>(isNumber, &json::value::asInt);
}

auto JSON5Section0::Conversion::toDoubleArray() const -> Items<double> {
  return toArray<double>(isNumber, &json::value::asDouble);
}

auto JSON5Section0::Conversion::toStringArray() const -> Items<String> {
  return toArray<String>(isString, readString);
}

auto JSON5Section0::Conversion::toColorArray() const -> Items<ColorParam> {
  return toArray<ColorParam>(hasColorSize, readColor);
}

auto JSON5Section0::Conversion::toComponentsArray() const -> Items<Components> {
  if (const Items<ColorParam> colors = toColorArray()) return convertAll(*colors, newComponents);
  return std::nullopt;
}

// Only an element that is logged leaves an empty slot. Where a single palette would give way to the
// fallback without a word, so does the whole array.
auto JSON5Section0::Conversion::toPaletteArray() const -> Items<Palette> {
  if (!isArray(value_)) {
    section_.Message9(request_.key);
    return std::nullopt;
  }
  std::vector<Palette> palettes;
  for (const json::value& element : value_.elements()) {
    palettes.push_back(readPalette(element, &JSON5Section0::Message9));
    if (!palettes.back() && hasPaletteMembers(element)) return std::nullopt;
  }
  return palettes;
}

auto JSON5Section0::Conversion::toIntList() const -> Items<int> { return toList(json::toInt); }

auto JSON5Section0::Conversion::toDoubleList() const -> Items<double> {
  return toList(json::toDouble);
}

auto JSON5Section0::Conversion::toStringList() const -> Items<String> {
  return toList(newWideString);
}

// Null when the value is no palette.
auto JSON5Section0::Conversion::readPalette(const json::value& source, Message notPalette) const
    -> Palette {
  if (!hasPaletteMembers(source)) {
    (section_.*notPalette)(request_.key);
    return nullptr;
  }
  const String wideName = readString(*source.find("sName"));
  const int indexNumber = source.find("iIndex")->asInt();
  const json::value* colorSet = source.find("arColorSet");
  if (!isArray(*colorSet)) return nullptr;

  const std::vector stops =
      convertAll(colorSet->elements(), [this](const json::value& stop) { return readStop(stop); });
  return std::make_unique<PaletteParam>(convertAll(stops, &PaletteParam::Stop::position).data(),
                                        convertAll(stops, &PaletteParam::Stop::color).data(),
                                        static_cast<int>(stops.size()), indexNumber,
                                        wideName.get());
}

// A stop of the wrong form lies at 0 and has no colour.
PaletteParam::Stop JSON5Section0::Conversion::readStop(const json::value& source) const {
  if (!isArray(source)) return {};
  const std::span numbers = source.elements();
  if (numbers.size() != kStopSize) {
    section_.Message8(request_.key);
    return {};
  }
  return {numbers.front().asDouble(), colorOf(numbers.subspan(1))};
}
