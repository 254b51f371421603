#pragma once

#include <memory>
#include <string_view>

#include "localizer/units/value_type.h"

// The process-wide table of units. It is not synchronised.
namespace verbosk {

// Keeps its row alive, so a value outlasts a reload of the table.
using Unit = std::shared_ptr<const VANTEL_phyval::ValueType>;

// The first unit that matches exactly, or null. Rows that describe a quantity are never found.
Unit findUnit(int code);
Unit findUnit(std::wstring_view nameOrSymbol);

// Replaces the built-in rows by those of the compiled-in unit file. With `write`, that file is also
// saved as phyval.txt, if possible. Returns 0.
int LoadUnitTable(bool write);

}  // namespace verbosk
