/*
 * Reads typed parameters from a configuration section and checks the values, the fallbacks and the
 * log lines. The take overloads turn the raw result of a getter into a value that owns itself, so
 * the tests compare plain vectors and strings. Getter hides the two shapes of getter signature
 * behind one call that tells whether the fallback came back, and allGetters lists them for the
 * tests that run over the whole set. SectionTest asks a new section object for each request,
 * because asking one object twice for the same key is fatal.
 */
#include <functional>
#include <stdexcept>
#include <vector>

#include "config/json/exception.h"
#include "config/tests/config_file.h"
#include "platform/base/tests/support.h"
#include "platform/base/text.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Text = JSON5Section::Text;

// Each take copies what a getter returned and frees it the way a caller has to.
template <class T>
std::vector<T> take(const T* array, int count) {
  // The array is freed on return, after the vector has been filled from it. A null array with a
  // count of 0 gives an empty vector.
  const std::unique_ptr<const T[]> owned(array);
  return {array, array + count};
}

// Numbers own nothing; the overload lets generic code call take on them like on other results.
template <class T>
requires std::is_arithmetic_v<T> T take(T number) { return number; }

ColorParam take(ColorParam color) { return color; }

// The temporary owner lives until the returned string has been built, so the text is freed only
// after the copy. The text must not be null.
std::wstring take(Text text) { return std::unique_ptr<const wchar_t[]>(text).get(); }

// A colour in this form is one array of four ints, so the array overload copies and frees it.
ColorParam take(const int* color) {
  const std::vector<int> c = take(color, 4);
  return {c[0], c[1], c[2], c[3]};
}

// A palette comes as a single object and is freed with delete, not delete[]. A null pointer, the
// fallback that get passes, becomes a default palette.
PaletteParam take(const PaletteParam* palette) {
  return palette ? *std::unique_ptr<const PaletteParam>(palette) : PaletteParam();
}

template <class T>
auto take(const T* const* array, int count) {
  std::vector<decltype(take(*array))> items;
  // The outer array is copied and freed first; then each pointer goes through the take for its own
  // type, so both levels are released.
  for (const T* item : take<const T*>(array, count)) items.push_back(take(item));
  return items;
}

template <class T>
using ValueGetter = T (JSON5Section::*)(Text, T, Text, bool);
// The int reference receives the number of elements; the pointer and the int after it are the
// fallback array and its length.
template <class T>
using ArrayGetter = const T* (JSON5Section::*)(Text, int&, const T*, int, Text, bool);

// A getter behind one signature. `fallsBack` requests a key and frees whatever was read.
struct Getter {
  // std::type_identity_t keeps the fallback out of deduction. T then comes from the getter alone,
  // and an argument such as {9, 9, 9, 9} or a wide literal converts to it.
  template <class T>
  Getter(std::string keyPrefix, ValueGetter<T> get, std::type_identity_t<T> fallback)
      : prefix(keyPrefix), fallsBack([=](JSON5Section& section, Text key, bool constant) {
          const T result = (section.*get)(key, fallback, L"", constant);
          // For pointer types the comparison is one of addresses. A returned fallback still
          // belongs to the test and must not be freed; anything else was allocated for the caller.
          if (result != fallback) take(result);
          return result == fallback;
        }) {}

  template <class T>
  Getter(std::string keyPrefix, ArrayGetter<T> get)
      : prefix(keyPrefix), fallsBack([=](JSON5Section& section, Text key, bool constant) {
          const T fallback[2]{};
          // The count starts at -1, so a getter that gives the fallback back but leaves the count
          // alone does not pass for one that reported its 2 elements.
          int count = -1;
          const T* result = (section.*get)(key, count, fallback, 2, L"", constant);
          if (result != fallback) take(result, count);
          return result == fallback && count == 2;
        }) {}

  std::string prefix;
  std::function<bool(JSON5Section&, Text, bool)> fallsBack;
};

std::vector<Getter> allGetters() {
  using S = JSON5Section;
  // The getters in the list keep the addresses of these two, which therefore have to outlive this
  // function.
  static const int color[] = {9, 9, 9, 9};
  static const PaletteParam palette;
  return {{"i", &S::ParamInt, 99},
          {"r", &S::ParamDouble, 99.5},
          {"s", &S::ParamString, L"none"},
          {"d", &S::ParamDate, L"none"},
          {"t", &S::ParamTime, L"none"},
          {"c", &S::ParamColor, color},
          {"c", &S::ParamColor2, {9, 9, 9, 9}},
          {"p", &S::ParamPalette, &palette},
          {"ai", &S::ParamIntArray},
          {"ar", &S::ParamDoubleArray},
          {"as", &S::ParamStringArray},
          {"ac", &S::ParamColorArray},
          {"ac", &S::ParamColorArray2},
          {"li", &S::ParamLI},
          {"lr", &S::ParamLR},
          {"ls", &S::ParamLS},
          {"lx", &S::ParamLX},
          {"ap", &S::ParamPaletteArray}};
}

// A value for each prefix.
constexpr const char* kEveryType = R"({S: {
  i: -7.9, r: 0.0000004, // numbers
  s: '\uFEFFя "\\n"\t', d: "not a date", t: '', /* strings */
  c: [255, 128.9, 0, -2.9],
  ai: [1, 2.7, 0x10], ar: [.5, -1e3,], as: ['a,b', 'ё'], ac: [[1, 2, 3, 4], [5, 6, 7, 8]],
  li: '1, 2,3px', lr: '0.25, -1e2', ls: 'a, b,', lx: '',
  p: {sName: 'Тепло', iIndex: 3, arColorSet: [[0, 1, 2, 3, 4], [0.5, 5.9, 6, 7, -8.9]], other: 1},
  ap: [{sName: 'one', iIndex: 1, arColorSet: []}],
}})";

std::string mismatch(const std::string& prefix, const std::string& key) {
  return "Value does not match the requested type " + prefix + " for key \"" + key + "\"\n";
}

std::vector<std::pair<double, ColorParam>> stopsOf(const PaletteParam& palette) {
  double* positions = nullptr;
  ColorParam* colors = nullptr;
  int count = 0;
  // The palette hands out two parallel arrays of the same length, and the caller frees both.
  palette.getColorSet(positions, colors, count);
  const std::vector<ColorParam> ownedColors = take(colors, count);
  std::vector<std::pair<double, ColorParam>> stops;
  for (const double position : take(positions, count)) {
    // stops.size() is read before the new element goes in, so it is the index of the current
    // position: 0 for the first, 1 for the second.
    stops.emplace_back(position, ownedColors[stops.size()]);
  }
  return stops;
}

// Each request goes to a fresh section "S".
class SectionTest : public ConfigFileTest {
 protected:
  template <class T>
  auto get(ValueGetter<T> getter, Text key) {
    // The section is a temporary that lives until take has copied the result. The empty braces
    // make the fallback 0 or a null pointer, so a text getter may be used here only with a key
    // that is present.
    return take((*section(L"S").*getter)(key, {}, L"", false));
  }

  template <class T>
  auto get(ArrayGetter<T> getter, Text key) {
    int count = -1;
    const T* array = (*section(L"S").*getter)(key, count, nullptr, 0, L"", false);
    return take(array, count);
  }

  // The log of a request that has to give the fallback.
  std::string fallbackLog(const Getter& getter, const std::string& key, bool constant = false) {
    EXPECT_TRUE(getter.fallsBack(*section(L"S"), platform::toWide(key).c_str(), constant)) << key;
    return takeLog();
  }
};

TEST_F(SectionTest, EveryGetterReadsItsTypeWhateverTheLocale) {
  // Set before the file is opened, so that both parsing and the getters run under it.
  const platform::test::DecimalCommaLocale locale;
  open(kEveryType);
  using S = JSON5Section;
  EXPECT_EQ(get(&S::ParamInt, L"i"), -7);
  EXPECT_EQ(get(&S::ParamDouble, L"r"), 0.0000004);
  EXPECT_EQ(get(&S::ParamString, L"s"), L"я \"\\n\"\t");
  EXPECT_EQ(get(&S::ParamDate, L"d"), L"not a date");
  EXPECT_EQ(get(&S::ParamTime, L"t"), L"");
  // Components are cut towards zero, 128.9 to 128 and -2.9 to -2, and a negative one is not raised
  // to 0.
  EXPECT_EQ(get(&S::ParamColor, L"c"), ColorParam(255, 128, 0, -2));
  EXPECT_EQ(get(&S::ParamColor2, L"c"), ColorParam(255, 128, 0, -2));
  EXPECT_THAT(get(&S::ParamIntArray, L"ai"), ElementsAre(1, 2, 16));
  EXPECT_THAT(get(&S::ParamDoubleArray, L"ar"), ElementsAre(0.5, -1000));
  EXPECT_THAT(get(&S::ParamStringArray, L"as"), ElementsAre(L"a,b", L"ё"));
  const std::vector<ColorParam> colors = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  EXPECT_EQ(get(&S::ParamColorArray, L"ac"), colors);
  EXPECT_EQ(get(&S::ParamColorArray2, L"ac"), colors);
  // Blanks before an item and text after its number are skipped, so "3px" gives 3. In the list of
  // strings below blanks are kept, a comma at the end adds an empty item, and an empty text is a
  // list of one empty item.
  EXPECT_THAT(get(&S::ParamLI, L"li"), ElementsAre(1, 2, 3));
  EXPECT_THAT(get(&S::ParamLR, L"lr"), ElementsAre(0.25, -100));
  EXPECT_THAT(get(&S::ParamLS, L"ls"), ElementsAre(L"a", L" b", L""));
  EXPECT_THAT(get(&S::ParamLX, L"lx"), ElementsAre(L""));

  const PaletteParam palette = get(&S::ParamPalette, L"p");
  EXPECT_STREQ(palette.getName(), L"Тепло");
  EXPECT_EQ(palette.getIndex(), 3);
  // The first number of a stop is its position and the other four are the colour: [0.5, 5.9, 6, 7,
  // -8.9] gives 0.5 and (5, 6, 7, -8).
  EXPECT_THAT(stopsOf(palette),
              ElementsAre(Pair(0, colors[0]), Pair(0.5, ColorParam(5, 6, 7, -8))));
  EXPECT_STREQ(get(&S::ParamPaletteArray, L"ap").at(0).getName(), L"one");
  EXPECT_EQ(takeLog(), "");
}

TEST_F(SectionTest, EveryGetterFallsBackAndSaysWhy) {
  for (const Getter& getter : allGetters()) {
    const std::string& prefix = getter.prefix;
    SCOPED_TRACE(prefix);
    open(kEveryType);
    // The constant flag gives the fallback without a log line, although the file holds a value for
    // the key.
    EXPECT_EQ(fallbackLog(getter, prefix, /*constant=*/true), "");
    // The prefix is checked before the lookup: the key is not in the file either, yet only the
    // prefix is reported.
    EXPECT_EQ(fallbackLog(getter, "X" + prefix),
              "Parameter prefix X" + prefix +
                  " specified for this function type is incorrect : not contains " + prefix + '\n');
    EXPECT_EQ(fallbackLog(getter, prefix + "X"),
              "JSON does not contain a value by key \"" + prefix + "X\"\n");

    // The key exists here but holds a null, which fits no getter. The two palette getters word
    // this in their own way.
    open("{S: {" + prefix + "X: null}}");
    EXPECT_EQ(fallbackLog(getter, prefix + "X"),
              prefix == "p"    ? "Value is not palette for key \"pX\"\n"
              : prefix == "ap" ? "Value is not array of palette for key \"apX\"\n"
                               : mismatch(prefix, prefix + "X"));
  }
  EXPECT_THAT(boxes_.take(), IsEmpty());
}

TEST_F(SectionTest, RequestingAKeyTwiceIsFatal) {
  open("{S: {i: 1}}");
  const auto first = section(L"S");
  first->ParamInt(L"i", 0, L"", true);
  // Neither the other type nor the constant flag of the first request makes a difference: the key
  // alone counts.
  EXPECT_EQ(fatal([&] { first->ParamDouble(L"i", 0, L"", false); }),
            "Re-requesting a parameter \"i\"");
  EXPECT_EQ(takeLog(), "Re-requesting a parameter \"i\"\n");
  EXPECT_THAT(boxes_.take(), ElementsAre(Pair("see error log file", "")));
  // The record of requested keys belongs to the section object, so a new one can read i again.
  EXPECT_EQ(get(&JSON5Section::ParamInt, L"i"), 1);
}

TEST_F(SectionTest, AValueOfTheRightTypeButWrongFormFallsBack) {
  // An empty item, a number beyond int, one beyond double, a colour of three components and a
  // palette without iIndex each spoil the value as a whole.
  open(R"({S: {li: '1,,3', liBig: '3000000000', lr: '1,1e999', c: [1, 2, 3],
               p: {sName: '', arColorSet: []}, pQuiet: {sName: '', iIndex: 0, arColorSet: 1},
               ap: [{sName: '', iIndex: 0, arColorSet: []}, {sName: '', iIndex: 1, arColorSet: 1}]}})");
  using S = JSON5Section;
  EXPECT_EQ(fallbackLog({"li", &S::ParamLI}, "li"), mismatch("li", "li"));
  EXPECT_EQ(fallbackLog({"li", &S::ParamLI}, "liBig"), mismatch("li", "liBig"));
  EXPECT_EQ(fallbackLog({"lr", &S::ParamLR}, "lr"), mismatch("lr", "lr"));
  EXPECT_EQ(fallbackLog({"c", &S::ParamColor2, {}}, "c"), "Value is not color for key \"c\"\n");
  const PaletteParam fallback;
  const Getter palette("p", &S::ParamPalette, &fallback);
  EXPECT_EQ(fallbackLog(palette, "p"), "Value is not palette for key \"p\"\n");
  // With the fields present but arColorSet not an array, the fallback comes back silently. In the
  // array below, one such palette is enough to lose them all.
  EXPECT_EQ(fallbackLog(palette, "pQuiet"), "");
  EXPECT_EQ(fallbackLog({"ap", &S::ParamPaletteArray}, "ap"), "");
}

TEST_F(SectionTest, AWrongElementIsLoggedAndThenThrown) {
  open(R"({S: {as: ['a', 1, 'b', 2], c: [1, 2, '3', 4], ac: [[1, 2, 3, 4], null], ai: [1, 3e9],
               ap: [{sName: '', iIndex: 0, arColorSet: []}, {sName: 1, iIndex: 0, arColorSet: []}],
               p: {sName: '', iIndex: 0, arColorSet: [[0, 1e10, 0, 0, 0]]}}})");
  using S = JSON5Section;
  int count = 0;
  EXPECT_THROW(section(L"S")->ParamStringArray(L"as", count, nullptr, 0, L"", false),
               json::exception);
  // The count is set before the exception, and reading goes on past a wrong element: the numbers
  // in second and fourth place give two log lines.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(takeLog(), mismatch("as", "as") + mismatch("as", "as"));
  EXPECT_THROW(get(&S::ParamColor, L"c"), json::exception);
  EXPECT_EQ(takeLog(), mismatch("c", "c"));
  EXPECT_THROW(get(&S::ParamColorArray, L"ac"), json::exception);
  EXPECT_EQ(takeLog(), mismatch("ac", "ac"));
  EXPECT_THROW(get(&S::ParamPaletteArray, L"ap"), json::exception);
  EXPECT_THROW(get(&S::ParamIntArray, L"ai"), std::out_of_range);
  EXPECT_THROW(get(&S::ParamPalette, L"p"), std::out_of_range);
  // The last three requests log nothing: a name of the wrong type throws directly, and 3e9 and
  // 1e10 are numbers that do not fit an int.
  EXPECT_EQ(takeLog(), "");
}

TEST_F(SectionTest, MisshapenColoursAndPalettesKeepTheirPlaces) {
  open(R"({S: {ac: [[1, 2], [1, 2, 3, 4, 'more']], ai: [],
               ap: [1, {sName: '', iIndex: 5, arColorSet: [[1, 2], 'x', [1, 2, 3, 4, 5]]}]}})");
  using S = JSON5Section;
  // Both colours have the wrong length and are logged, yet they keep what they have: missing
  // components become -1 and a fifth element is ignored.
  EXPECT_THAT(get(&S::ParamColorArray2, L"ac"),
              ElementsAre(ColorParam(1, 2, -1, -1), ColorParam(1, 2, 3, 4)));
  EXPECT_EQ(takeLog(), mismatch("ac", "ac") + mismatch("ac", "ac"));

  const std::vector<PaletteParam> palettes = get(&S::ParamPaletteArray, L"ap");
  ASSERT_EQ(palettes.size(), 2);
  // The 1 is no palette, but its place is kept by an empty one, so the indices of those after it
  // do not shift.
  EXPECT_EQ(palettes[0].getName(), nullptr);
  const auto unset = Pair(0, ColorParam(-1, -1, -1, -1));
  EXPECT_THAT(stopsOf(palettes[1]), ElementsAre(unset, unset, Pair(1, ColorParam(2, 3, 4, 5))));
  EXPECT_EQ(takeLog(),
            "Value is not array of palette for key \"ap\"\nValue is not palette for key \"ap\"\n");
  // An empty array is a value of its own and does not bring the fallback.
  EXPECT_FALSE(Getter("ai", &S::ParamIntArray).fallsBack(*section(L"S"), L"ai", false));
}

// Only the documented exceptions come out; the sanitizers watch for the rest.
TEST_F(SectionTest, SurvivesMutatedFiles) {
  const std::vector<Getter> getters = allGetters();
  int valuesRead = 0;
  // An exception of a type not listed here fails the test. The text of a fatal error is a
  // std::string, so it passes through to fatal below and ends the requests for that file.
  const auto request = [&](const Getter& getter) {
    try {
      valuesRead +=
          !getter.fallsBack(*section(L"S"), platform::toWide(getter.prefix).c_str(), false);
    } catch (const json::exception&) {
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
    }
  };
  std::mt19937 random(7);
  int refused = 0;
  for (int i = 0; i < 2000; ++i) {
    // Adds 1 when the round ended in a fatal error that points to the log, and 0 when all getters
    // got their turn.
    refused += fatal([&] {
                 open(platform::test::mutate(kEveryType, random));
                 std::ranges::for_each(getters, request);
               }).ends_with("see error log file");
  }
  // These lower bounds show that the mutations reach both outcomes, refused files and values still
  // read; without them the test could pass while exercising nothing.
  EXPECT_GT(refused, 100);
  EXPECT_GT(valuesRead, 1000);
}

}  // namespace
