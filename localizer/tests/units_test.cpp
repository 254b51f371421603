/*
 * Checks the unit code from field splitting and table look-up to the arithmetic, rounding and
 * printing of values. The unit table is process-wide and a reload changes one symbol, so the first
 * UnitTable test has to start with the built-in rows still in place. The PhysicalValue tests use
 * units that are the same in both sets of rows.
 */
#include <cmath>
#include <stdexcept>

#include "localizer/fields.h"
#include "localizer/tests/localizer_test.h"
#include "localizer/units/double.h"
#include "localizer/units/unit_table.h"
#include "platform/base/tests/support.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;
using VANTEL_phyval::Double;
using verbosk::findUnit;
using verbosk::SplitFields;

constexpr int kMeter = 10001;

using UnitTable = LocalizerTest;

// The last field asked for takes the rest of the line up to a comment, inner blanks and tabs
// included, so a name of two words stays whole. Its trailing blank is left for the caller to trim.
TEST(SplitFields, GivesExactlyTheFieldsAskedForOrNone) {
  EXPECT_THAT(SplitFields(L"\uFEFF 10\t\t0.0\u00A0м\tlength // a b", 4),
              ElementsAre(L"10", L"0.0", L"м", L"length "));
  EXPECT_THAT(SplitFields(L"20001 1.0 m2  square\tmeter\r", 3),
              ElementsAre(L"20001", L"1.0", L"m2  square\tmeter "));
  EXPECT_THAT(SplitFields(L"a/b°", 1), ElementsAre(L"a/b°"));
  for (const wchar_t* line : {L"", L"one", L"one \t\r", L"one//two three", L"// one two"}) {
    EXPECT_THAT(SplitFields(line, 2), IsEmpty()) << line;
  }
}

TEST_F(UnitTable, HasTheSameUnitsBeforeAndAfterAReloadWhateverTheLocale) {
  const auto expectUnits = [](const wchar_t* coefficientSymbol) {
    const VANTEL_phyval::ValueType rows[] = {{10001, 1, L"м", L"meter"},
                                             {10002, 0.0254, L"in", L"inch"},
                                             {20001, 1, L"m2", L"square meter"},
                                             {30001, 1, coefficientSymbol, L"koefficient"}};
    for (const auto& row : rows) {
      const verbosk::Unit unit = findUnit(row.code);
      ASSERT_TRUE(unit) << row.code;
      EXPECT_EQ(unit->factor, row.factor);
      EXPECT_EQ(findUnit(row.symbol), unit);
      EXPECT_EQ(findUnit(row.name), unit);
    }
    // Code 10, "length" and "S" belong to quantity rows, which the search skips; "Meter" fails
    // because case counts.
    EXPECT_FALSE(findUnit(10) || findUnit(L"length") || findUnit(L"S") || findUnit(L"Meter"));
  };
  const platform::test::DecimalCommaLocale locale;
  expectUnits(L"%");
  // Made before the reload, this value keeps the replaced rows alive through its unit, so 1 inch
  // still converts to 0.0254 m below.
  const Double older(1, 0, 0, L"in");
  EXPECT_EQ(Init0(dir_.c_str()), 0);
  expectUnits(L"K");
  EXPECT_TRUE(Double(0.0254, 0, 0, kMeter) == older);
}

TEST_F(UnitTable, ExportsItsTextWithAByteOrderMarkOrSkipsIt) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  // A folder of that name makes the write fail, yet the reload must still happen: K is a symbol
  // only in the unit file's rows.
  std::filesystem::create_directory("phyval.txt");
  EXPECT_EQ(ExportPhyVal(), 0);
  EXPECT_TRUE(findUnit(L"K"));

  std::filesystem::remove("phyval.txt");
  EXPECT_EQ(ExportPhyVal(), 0);
  EXPECT_THAT(platform::readFile("phyval.txt").value_or(""),
              testing::AllOf(testing::StartsWith("\xEF\xBB\xBF//"),
                             testing::HasSubstr("\r\n10001\t1.0\tм\tmeter\r\n"),
                             testing::EndsWith("koefficient\n")));
  std::filesystem::current_path(previous);
}

TEST(PhysicalValue, ComputesInTheUnitAndToleranceOfTheLeftOperand) {
  const Double meter(1, 0.001, 0, kMeter);
  const Double inches(10, 1, 0, L"inch");
  EXPECT_EQ((meter + inches).Return(), 1.254);
  EXPECT_EQ((meter - inches).Return(), 0.746);
  // 10 in + 1 / 0.0254 in = 49.37 in, which the left operand's tolerance of 1 rounds to 49.
  EXPECT_EQ((inches + meter).Return(), 49);
  EXPECT_EQ((meter * 2.5).Return(), 2.5);
  EXPECT_EQ((meter / 3).Return(), 0.333);

  EXPECT_TRUE(meter > inches && inches < meter && meter == meter);
  EXPECT_FALSE(meter < inches || meter > meter || meter < meter);
  EXPECT_FALSE(meter == Double(1.0001, 0.001, 0, kMeter));
}

TEST(PhysicalValue, RefusesMissingAndMismatchedUnits) {
  const Double meter(1, 0, 0, kMeter);
  // Code 10 is the row for length itself, so this value gets no unit.
  const Double none(1, 0, 0, 10);
  const auto undefined = ThrowsMessage<std::invalid_argument>(
      StrEq("The physical dimension of the number is not defined."));
  EXPECT_THAT([&] { return none * 2; }, undefined);
  EXPECT_THAT([&] { return none + meter; }, undefined);
  EXPECT_THAT([&] { return meter < none; }, undefined);
  EXPECT_THAT(
      [&] { return meter - Double(1, 0, 0, L"m2"); },
      ThrowsMessage<std::invalid_argument>(StrEq("Codes of physical quantities do not match.")));
}

TEST(PhysicalValue, RoundsToItsTolerance) {
  setenv("LC_ALL", "C", 1);
  // A tolerance of 0.05 gives steps of 0.1 but two decimals, hence 3.10. For 2.4 the two
  // tolerances add up to 0.25 * 2.4 + 0.4 = 1. Zero, negative, NaN and infinite tolerances switch
  // rounding off.
  const struct {
    double value, absolute, relative, rounded;
    const wchar_t* text;
  } cases[] = {
      {1.23456, 0.001, 0, 1.235, L"1.235"},
      {1234, 5, 0, 1230, L"1230"},
      {3.14159, 0.05, 0, 3.1, L"3.10"},
      {2.4, 0.4, 0.25, 2, L"2"},
      {-2.5, 1, 0, -3, L"-3"},
      {1.26e12, 5e10, 0, 1.3e12, L"1300000000000"},
      {0.123, 0, 0, 0.123, L"0.123"},
      {-1234.5678, 0, 0.01, -1200, L"-1200"},
      {0.123, -1, 0, 0.123, L"0.123"},
      {0.123, NAN, 0, 0.123, L"0.123"},
      {0.123, INFINITY, 0, 0.123, L"0.123"},
  };
  for (const auto& [value, absolute, relative, rounded, text] : cases) {
    const Double number(value, absolute, relative, kMeter);
    EXPECT_EQ(number.Return(), rounded);
    EXPECT_EQ(number.to_string(), text);
  }
  // 1e308 * 1000 overflows, so the value is kept unrounded: 309 digits, a separator and three
  // decimals.
  EXPECT_EQ(Double(1e308, 0.001, 0, kMeter).to_string().size(), 309 + 4);
}

TEST(PhysicalValue, PrintsWithTheUsersSeparatorAndLeavesTheProcessLocaleAlone) {
  const platform::test::DecimalCommaLocale user;
  // With the process in the "C" locale, the comma can come only from the user's locale that
  // to_string opens for itself.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(Double(1234.56789, 0.001, 0, kMeter).to_string(), L"1234,568");
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

}  // namespace
