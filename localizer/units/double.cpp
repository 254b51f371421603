/*
 * Computes with values that carry a unit and a tolerance. A binary operator first has inOwnUnit
 * check both units and convert the right operand, then works on the raw numbers; withValue puts an
 * arithmetic result into a copy of the left operand. Rounding happens only in Return and
 * to_string, so chained operations lose nothing to it.
 */
#include "localizer/units/double.h"

#include <langinfo.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "localizer/units/unit_table.h"
#include "platform/base/number_text.h"
#include "platform/base/text.h"

namespace VANTEL_phyval {
namespace {

// Within these bounds every power of ten that rounding needs is exact in a double.
constexpr double kSmallestTolerance = 1e-20;
constexpr double kLargestTolerance = 1e20;

// Rounds to multiples of divisor / multiplier, where the multiplier is 10 ^ decimals.
struct Rounding {
  // Multiplier and divisor are kept apart as whole powers of ten, because a step such as 0.1 has
  // no exact double.
  double multiplier = 1;
  double divisor = 1;
  int decimals = 0;

  double apply(double value) const {
    const double rounded = std::round(multiplier * value / divisor) * divisor / multiplier;
    // A huge value times the multiplier can overflow to infinity; the value is then returned
    // unrounded.
    return std::isfinite(rounded) ? rounded : value;
  }
};

std::optional<Rounding> roundingFor(double tolerance) {
  // Written as a negation so that NaN, which fails both comparisons, is turned away too, along
  // with zero, negative and infinite tolerances.
  if (!(tolerance >= kSmallestTolerance && tolerance <= kLargestTolerance)) return std::nullopt;
  Rounding rounding;
  // A tolerance of 0.05 grows to 0.5 and then 5, giving multiplier 100 and two decimals; the
  // second loop brings 5 down to 0.5 with divisor 10. The step is 10 / 100 = 0.1.
  for (; tolerance < 1; tolerance *= 10) {
    rounding.multiplier *= 10;
    ++rounding.decimals;
  }
  for (; tolerance > 1; tolerance /= 10) rounding.divisor *= 10;
  return rounding;
}

// Asks a locale object of its own, so that the process's locale stays as it is.
std::string userDecimalSeparator() {
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (!user) return ".";
  // The text belongs to the locale object, so it is copied before that is freed.
  std::string separator = nl_langinfo_l(RADIXCHAR, user);
  freelocale(user);
  return separator;
}

}  // namespace

Double::Double(double value, double absoluteTolerance, double relativeTolerance, int code)
    : value_(value),
      absoluteTolerance_(absoluteTolerance),
      relativeTolerance_(relativeTolerance),
      unit_(verbosk::findUnit(code)) {}

Double::Double(double value, double absoluteTolerance, double relativeTolerance,
               const std::wstring& text)
    : value_(value),
      absoluteTolerance_(absoluteTolerance),
      relativeTolerance_(relativeTolerance),
      unit_(verbosk::findUnit(text)) {}

Double Double::operator+(const Double& other) const { return withValue(value_ + inOwnUnit(other)); }
Double Double::operator-(const Double& other) const { return withValue(value_ - inOwnUnit(other)); }
Double Double::operator*(double k) const { return withValue(value_ * k); }
Double Double::operator/(double k) const { return withValue(value_ / k); }

bool Double::operator>(const Double& other) const { return value_ > inOwnUnit(other); }
bool Double::operator<(const Double& other) const { return value_ < inOwnUnit(other); }
bool Double::operator==(const Double& other) const { return value_ == inOwnUnit(other); }

double Double::Return() const {
  const std::optional<Rounding> rounding = roundingFor(T());
  return rounding ? rounding->apply(value_) : value_;
}

std::wstring Double::to_string() const {
  const std::optional<Rounding> rounding = roundingFor(T());
  std::string text = rounding ? platform::formatFixed(Return(), rounding->decimals)
                              : platform::formatShortestFixed(value_);
  // A whole number has no point, and then the user's locale is not consulted.
  if (const size_t point = text.find('.'); point != text.npos) {
    text.replace(point, 1, userDecimalSeparator());
  }
  return platform::toWide(text);
}

double Double::T() const { return relativeTolerance_ * std::abs(value_) + absoluteTolerance_; }

double Double::Ts(double k) const { return T() * k; }

double Double::Vs(double factor) const { return unit_->factor * value_ / factor; }

void Double::CheckCorrect() const {
  if (!unit_) throw std::invalid_argument("The physical dimension of the number is not defined.");
}

void Double::CheckCorrect(const Double& other) const {
  // Both units must be known to exist before their quantities are compared through the pointers.
  CheckCorrect();
  other.CheckCorrect();
  if (unit_->GetStype() != other.unit_->GetStype()) {
    throw std::invalid_argument("Codes of physical quantities do not match.");
  }
}

double Double::inOwnUnit(const Double& other) const {
  CheckCorrect(other);
  return other.Vs(unit_->factor);
}

Double Double::withValue(double value) const {
  // Multiplication and division have no second value to convert, so this is their only check for a
  // unit.
  CheckCorrect();
  Double result = *this;
  result.value_ = value;
  return result;
}

}  // namespace VANTEL_phyval
