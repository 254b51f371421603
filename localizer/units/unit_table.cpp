/*
 * Keeps the unit rows in one shared, immutable vector that look-ups scan from the front. A reload
 * parses the compiled-in text into a new vector and swaps the pointer, while units handed out
 * earlier still own the old one.
 */
#include "localizer/units/unit_table.h"

#include <stdexcept>
#include <vector>

#include "localizer/fields.h"
#include "localizer/units/unit_file.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace verbosk {
namespace {

using VANTEL_phyval::ValueType;
using Rows = std::vector<ValueType>;

#ifdef _WIN32
constexpr const char* kExportPath = "C:\\phyval.txt";
#else
constexpr const char* kExportPath = "phyval.txt";
#endif

// In use until the first LoadUnitTable. The coefficient's symbol is "%" here but "K" in the unit
// file.
Rows builtInRows() {
  return {
      {10, 0.0, L"L", L"length"},           {10001, 1.0, L"м", L"meter"},
      {10002, 0.0254, L"in", L"inch"},      {20, 0.0, L"S", L"area"},
      {20001, 1.0, L"m2", L"square meter"}, {30001, 1.0, L"%", L"koefficient"},
  };
}

std::shared_ptr<const Rows>& table() {
  static auto rows = std::make_shared<const Rows>(builtInRows());
  return rows;
}

template <class Matches>
Unit firstUnit(Matches matches) {
  for (const ValueType& row : *table()) {
    // The result points at the row but shares ownership of the whole vector, so one surviving unit
    // keeps all its rows.
    if (row.GetSid() != 0 && matches(row)) return {table(), &row};
  }
  return nullptr;
}

Rows parseRows(std::wstring_view text) {
  Rows rows;
  for (const std::wstring& line : splitLines(text)) {
    const std::vector<std::wstring> fields = SplitFields(line, 4);
    // Skips lines with fewer than four fields, such as the comment at the top of the text.
    if (fields.empty()) continue;
    rows.emplace_back(leadingInt(fields[0]), leadingDouble(fields[1]), fields[2],
                      std::wstring(trimEnd(fields[3])));
  }
  return rows;
}

void exportUnitFile() {
  try {
    platform::writeFile(kExportPath, platform::toUtf8(kUnitFile) + '\n');
  } catch (const std::runtime_error&) {
    // The copy is only for reading by people; the table does not depend on it.
  }
}

}  // namespace

Unit findUnit(int code) {
  return firstUnit([&](const ValueType& row) { return row.code == code; });
}

Unit findUnit(std::wstring_view nameOrSymbol) {
  return firstUnit(
      [&](const ValueType& row) { return row.name == nameOrSymbol || row.symbol == nameOrSymbol; });
}

int LoadUnitTable(bool write) {
  if (write) exportUnitFile();
  table() = std::make_shared<const Rows>(parseRows(kUnitFile));
  return 0;
}

}  // namespace verbosk
