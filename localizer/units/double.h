#pragma once

#include <memory>
#include <string>

#include "localizer/units/value_type.h"

namespace VANTEL_phyval {

// A number with a tolerance and a unit. A code or text that names no unit leaves it without one.
// The operators throw std::invalid_argument for such a value, and for two of different quantities.
class Double {
 public:
  Double(double value, double absoluteTolerance, double relativeTolerance, int code);
  // `text` is a unit's name or symbol.
  Double(double value, double absoluteTolerance, double relativeTolerance,
         const std::wstring& text);

  // The result has the unit and the tolerances of the left operand.
  Double operator+(const Double& other) const;
  Double operator-(const Double& other) const;
  Double operator*(double k) const;
  Double operator/(double k) const;

  // Exact, after conversion to the left operand's unit: the tolerances play no part.
  bool operator>(const Double& other) const;
  bool operator<(const Double& other) const;
  bool operator==(const Double& other) const;

  // The value rounded to the smallest power of ten not below its tolerance, halves away from zero.
  // A tolerance outside 1e-20 to 1e20 leaves it as it is.
  double Return() const;
  // The rounded value with the user's decimal separator, down to the tolerance's first digit.
  std::wstring to_string() const;

 private:
  // The whole tolerance, and that times k.
  double T() const;
  double Ts(double k) const;
  // The value in a unit of that factor.
  double Vs(double factor) const;

  void CheckCorrect() const;
  void CheckCorrect(const Double& other) const;

  double inOwnUnit(const Double& other) const;
  Double withValue(double value) const;

  double value_;
  double absoluteTolerance_;
  double relativeTolerance_;
  std::shared_ptr<const ValueType> unit_;
};

}  // namespace VANTEL_phyval
