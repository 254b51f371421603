#pragma once

#include <string>

#include "localizer/units/double.h"

namespace VantelLibs {

// The add-in's face of VANTEL_phyval::Double, whose exceptions pass through unchanged.
class Double {
 public:
  // A value, its absolute and relative tolerance, and its unit by name, symbol or code.
  Double(double v, double ta, double tr, const std::wstring& sName);
  Double(double v, double ta, double tr, int s);

  Double op_Addition(const Double& other) const;
  Double op_Subtraction(const Double& other) const;
  Double op_Multiply(double k) const;
  Double op_Division(double k) const;

  bool op_GreaterThan(const Double& other) const;
  bool op_LessThan(const Double& other) const;
  bool op_Equality(const Double& other) const;

  double Return() const;
  std::wstring ToString() const;

  // Both load the units, and their value dictionary from the folder `path`: the one of the language
  // `name`, or the default one. They return 0.
  static int Init(const std::wstring& path, const std::wstring& name);
  static int Init(const std::wstring& path);
  static int ExportPhyVal();

 private:
  explicit Double(const VANTEL_phyval::Double& native);

  VANTEL_phyval::Double val_;
};

}  // namespace VantelLibs
