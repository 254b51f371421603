/*
 * Compares the SVG text of shapes with literal strings, and checks asWritten against a real round
 * trip through formatted text. The first two tests fix layout and escaping for chosen cases; the
 * last runs over many random numbers and a few chosen ones.
 */
#include <gmock/gmock.h>

#include <charconv>
#include <cmath>
#include <random>

#include "drawing/svg/shapes.h"
#include "platform/base/number_text.h"

namespace svg {
namespace {

// The offset point (3, 8) is shifted by (1, 2) and scaled by 2, which gives (8, 20). Right origins
// count x back from the width, 200 - 8 = 192, and bottom ones y from the height, 100 - 20 = 80.
// The stroke is scaled too, from 0.5 to 1.
TEST(Svg, MapsPointsFromEveryOrigin) {
  using enum Layout::Origin;
  Polyline line({{0, 0}}, Fill(), Stroke(0.5, Color::Brown, true));
  line.offset({3, 8});
  for (const auto& [origin, point] : {std::pair<Layout::Origin, std::string>{TopLeft, "8,20"},
                                      {BottomLeft, "8,80"},
                                      {TopRight, "192,20"},
                                      {BottomRight, "192,80"}}) {
    EXPECT_EQ(line.toString({{200, 100}, 2, origin, {1, 2}}),
              "\t<polyline points=\"" + point +
                  R"x( " fill="none" stroke-width="1" stroke="rgb(165,42,42)" )x"
                  "vector-effect=\"non-scaling-stroke\" />\n");
  }
}

TEST(Svg, EscapesTextAndOmitsUnknownAlignment) {
  const Text text({1234567, 0.00001}, "<\"a\"&\n\x01\xFF\xEF\xBF\xBFя>", {9, true, false, "\"b\""},
                  TextAnchor{7}, DominantBaseline{0}, Fill(Color::Defaults{15}), Stroke());
  // The newline and the control character each become a space, while the stray byte and the
  // encoded U+FFFF each become U+FFFD. Quotes are escaped in the attribute but stay as they are in
  // the text.
  EXPECT_EQ(text.toString({}),
            "\t"
            R"(<text x="1.23457e+06" y="1e-05" xml:space="preserve" fill="none" font-size="9" )"
            R"(font-family="&quot;b&quot;" font-weight="bold" font-style="normal" >)"
            "&lt;\"a\"&amp;  \uFFFD\uFFFDя&gt;</text>\n");
}

TEST(Svg, NumbersAreTakenAsTheirTextHoldsThem) {
  const auto readBack = [](double value) {
    const std::string text = platform::formatGeneral(value);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
  };
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-7, 7), decimals(1, 11), nudge(-3, 3);
  std::uniform_int_distribution<int> digits(100'000, 999'999);
  for (int i = 0; i < 100'000; ++i) {
    // Magnitudes run from 1e-7 to about 1e8, so the text takes both fixed and exponent form.
    const double anyValue = mantissa(random) * std::pow(10, exponent(random));
    // Halfway between two numbers of six digits, often exactly, and a few steps to either side.
    double nearHalf = (digits(random) + 0.5) / std::pow(10, decimals(random));
    // Moves by up to three adjacent doubles, upwards for a positive step and towards zero for a
    // negative one.
    for (int step = nudge(random); step != 0; step -= step > 0 ? 1 : -1) {
      nearHalf = std::nextafter(nearHalf, step > 0 ? 1e300 : 0);
    }
    for (const double value : {anyValue, -anyValue, nearHalf, -nearHalf}) {
      // Seventeen digits identify the double exactly, where six would hide the nudge.
      ASSERT_EQ(asWritten(value), readBack(value)) << platform::formatGeneral(value, 17);
    }
  }
  // 99999.95 lies between 99999.9 and 100000, where rounding up adds a digit. The comparison does
  // not tell the two zeros apart.
  for (const double value : {0.0, -0.0, 1e-9, 99'999.95, 123'456.5, 1e300}) {
    EXPECT_EQ(asWritten(value), readBack(value)) << value;
  }
}

}  // namespace
}  // namespace svg
