#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "config/section/json5_section0.h"

// Turns the value found for a request into what a getter returns. What does not fit is logged; no
// result means that the fallback is to be used.
class JSON5Section0::Conversion {
 public:
  using String = std::unique_ptr<wchar_t[]>;
  using Components = std::unique_ptr<int[]>;
  using Palette = std::unique_ptr<PaletteParam>;
  template <class T>
  using Items = std::optional<std::vector<T>>;

  Conversion(const JSON5Section0& section, const Request& request, const json::value& value)
      : section_(section), request_(request), value_(value) {}

  std::optional<int> toInt() const;
  std::optional<double> toDouble() const;
  std::optional<String> toString() const;
  std::optional<ColorParam> toColor() const;
  std::optional<Components> toComponents() const;
  std::optional<Palette> toPalette() const;

  Items<int> toIntArray() const;
  Items<double> toDoubleArray() const;
  Items<String> toStringArray() const;
  Items<ColorParam> toColorArray() const;
  Items<Components> toComponentsArray() const;
  Items<Palette> toPaletteArray() const;

  Items<int> toIntList() const;
  Items<double> toDoubleList() const;
  Items<String> toStringList() const;

 private:
  using Message = void (JSON5Section0::*)(const std::string& key) const;

  // Logs a type mismatch unless the value fits.
  bool check(bool fits) const;

  template <class T, class Fits, class Convert>
  Items<T> toArray(Fits fits, Convert convert) const;
  template <class T>
  Items<T> toList(T (*convert)(const std::string&)) const;

  Palette readPalette(const json::value& source, Message notPalette) const;
  PaletteParam::Stop readStop(const json::value& source) const;

  const JSON5Section0& section_;
  const Request& request_;
  const json::value& value_;
};
