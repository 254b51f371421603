#pragma once

#include <string>
#include <utility>

namespace VANTEL_phyval {

// A row of the unit table. A unit's code is 1000 times its quantity's number plus its own; a code
// below 100 stands for a quantity itself.
struct ValueType {
  ValueType(int rowCode, double rowFactor, std::wstring rowSymbol, std::wstring rowName)
      : code(rowCode), factor(rowFactor), symbol(std::move(rowSymbol)), name(std::move(rowName)) {}

  // The quantity's number.
  int GetStype() const { return code < kFirstUnitCode ? code : code / kCodesPerQuantity; }
  // The unit's number within its quantity; 0 when the row is no unit.
  int GetSid() const { return code < kFirstUnitCode ? 0 : code % kCodesPerQuantity; }

  int code;
  double factor;  // The unit's size in the base unit of its quantity.
  std::wstring symbol;
  std::wstring name;

 private:
  static constexpr int kFirstUnitCode = 100;
  static constexpr int kCodesPerQuantity = 1000;
};

}  // namespace VANTEL_phyval
