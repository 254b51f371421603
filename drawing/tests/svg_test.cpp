#include <gmock/gmock.h>

#include "drawing/svg/shapes.h"

namespace svg {
namespace {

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
  EXPECT_EQ(text.toString({}),
            "\t"
            R"(<text x="1.23457e+06" y="1e-05" xml:space="preserve" fill="none" font-size="9" )"
            R"(font-family="&quot;b&quot;" font-weight="bold" font-style="normal" >)"
            "&lt;\"a\"&amp;  \uFFFD\uFFFDя&gt;</text>\n");
}

}  // namespace
}  // namespace svg
