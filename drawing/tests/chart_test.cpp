/*
 * Checks the charts that SunmapGraphicBuilder makes: scales, sun paths, hour lines and their
 * labels. Positions are compared with an independent calculation by spherical trigonometry, on a
 * chart of side 500 with north at the top and east on the right. Helpers pick texts by content and
 * curves by pen alpha, and rely on the scales coming first in both lists. A change to the number
 * of scale texts or curves must therefore be made in the constants too.
 */
#include <gmock/gmock.h>

#include <numbers>

#include "drawing/chart/sunmap_graphic_builder.h"
#include "drawing/tests/support.h"
#include "platform/sun/ole_date.h"

namespace SnapshotLib::test {
namespace {

using namespace Drawing;
using platform::toOleDate;

constexpr double kDegree = std::numbers::pi / 180;
// Also the index of the first text that belongs to a path.
constexpr size_t kScaleTexts = 4 + 32 + 8;
constexpr size_t kScaleCurves = 32 + 8 + 2;
const double kJune = toOleDate({2024, 6, 21});

Graphic chart(double latitude, const std::vector<double>& dates, double longitude = 0,
              SunTimeType type = SunTimeType::True) {
  SunmapGraphicBuilder builder;
  builder.setLatitude(latitude);
  builder.setLongitude(longitude);
  builder.setSunTimeType(type);
  builder.setDates(dates);
  return builder.build(500);
}

// Matches the whole text, blanks included, and gives the first hit or null. Hour labels differ by
// their blanks: "8 ", "12", " 15".
const GraphicText* findText(const Graphic& graphic, const std::string& content) {
  for (const GraphicText* text : graphic.getTexts()) {
    if (text->getText() == content) return text;
  }
  return nullptr;
}

// Paths are drawn in black, hour lines in grey.
std::vector<const GraphicCurve*> sunCurves(const Graphic& graphic, int alpha) {
  // Skips the scales by count, so the graphic must hold at least kScaleCurves curves.
  std::vector<const GraphicCurve*> curves(graphic.getCurves().begin() + kScaleCurves,
                                          graphic.getCurves().end());
  std::erase_if(curves, [&](auto* curve) { return curve->getPen().getColor().a() != alpha; });
  return curves;
}
auto paths(const Graphic& graphic) { return sunCurves(graphic, 255); }
auto hourLines(const Graphic& graphic) { return sunCurves(graphic, 128); }

// Where spherical trigonometry puts the sun of the June solstice on a chart of side 500.
GraphicPoint solsticeSun(double latitude, double hour) {
  const double phi = latitude * kDegree;
  const double declination = 23.44 * kDegree;
  // The sun moves 15 degrees an hour and is at 0 at noon: 8:00 gives -60 degrees, 15:00 gives 45.
  const double hourAngle = (hour - 12) * 15 * kDegree;
  const double zenithAngle = std::acos(std::sin(phi) * std::sin(declination) +
                                       std::cos(phi) * std::cos(declination) * std::cos(hourAngle));
  const double fromSouth =
      std::atan2(std::sin(hourAngle),
                 std::cos(hourAngle) * std::sin(phi) - std::tan(declination) * std::cos(phi));
  // The radius grows evenly from 0 at the zenith to 250 at the horizon. At latitude 10 and noon
  // the zenith angle is 23.44 - 10 = 13.44 degrees, so the radius is 37.3; the sun stands north,
  // at about 250,212.7.
  const double radius = 250 * zenithAngle / (90 * kDegree);
  // Afternoon angles are positive and go left, towards west; y grows downwards, so south is added.
  return {250 - radius * std::sin(fromSouth), 250 + radius * std::cos(fromSouth)};
}

double distance(const GraphicPoint& a, const GraphicPoint& b) {
  return std::hypot(a.x() - b.x(), a.y() - b.y());
}

TEST(SunChart, HasOnlyItsScalesWithoutAValidDate) {
  // Dates that are out of range or not a number must count as no date at all.
  for (const auto& dates : {std::vector<double>{}, {1e300, -1e9, NAN}}) {
    const Graphic graphic = chart(50, dates);
    EXPECT_EQ(graphic.getTexts().size(), kScaleTexts);
    EXPECT_EQ(graphic.getCurves().size(), kScaleCurves);
    EXPECT_EQ(graphic.getElipses().size(), 1u);
  }
  const Graphic graphic = chart(50, {});
  EXPECT_EQ(placeOf(findText(graphic, "N")), "250,-5");
  EXPECT_EQ(placeOf(findText(graphic, "E")), "505,250");
  const GraphicText* azimuth = findText(graphic, "210°");
  // 210 degrees is 30 past south towards west: with radius 251.25, x is 250 - 125.625 and y is 250
  // + 217.589. Anchor and baseline make the text run away from the circle.
  EXPECT_EQ(placeOf(azimuth), "124.375,467.589");
  EXPECT_EQ(azimuth->getAnchor(), TextAnchor::End);
  EXPECT_EQ(azimuth->getBaseline(), DominantBaseline::Hanging);
  const GraphicText* lowestAltitude = graphic.getTexts().back();
  // An altitude of 10 degrees has radius 250 * 80 / 90 = 222.222, hence y = 27.7778.
  EXPECT_EQ(lowestAltitude->getText() + placeOf(lowestAltitude), "10°252.525,27.7778");
}

// A mark may lie up to a minute, or 0.9 units, along the path from its hour.
TEST(SunChart, MarksTheHoursWhereTheSunIsAtAnySite) {
  // Neither the time of day within the date nor the year may move the marks, and in true solar
  // time the longitude of 151 may not either.
  for (const double date : {kJune, kJune + 0.6, toOleDate({1890, 6, 21})}) {
    for (const double latitude : {-33.9, 0.0, 10.0, 23.44, 52.5, 66.0}) {
      const Graphic graphic = chart(latitude, {date}, 151);
      for (const auto& [label, hour] : {std::pair{"8 ", 8}, {"12", 12}, {" 15", 15}}) {
        const GraphicText* mark = findText(graphic, label);
        ASSERT_TRUE(mark) << date << ' ' << latitude << ' ' << hour;
        EXPECT_LT(distance(mark->getPosition(), solsticeSun(latitude, hour)), 0.9)
            << date << ' ' << latitude << ' ' << hour;
      }
    }
  }
}

TEST(SunChart, LabelsAPathWithItsDateSunriseAndSunset) {
  const Graphic graphic = chart(52.5, {kJune});
  std::string labels;
  for (size_t i = kScaleTexts; i < graphic.getTexts().size(); ++i) {
    labels += graphic.getTexts()[i]->getText() + '|';
  }
  // Hours come in order with the date after noon, then sunrise and sunset; later tests take the
  // last text as the sunset.
  EXPECT_EQ(labels,
            "4 |5 |6 |7 |8 |9 |10 |11 |12|21.06.2024| 13| 14| 15| 16| 17| 18| 19|03:42|20:17|");
  const std::vector<GraphicPoint> path = paths(graphic).at(0)->getPoints();
  // Both ends lie on the horizon circle, and the path starts in its eastern half, at sunrise.
  EXPECT_NEAR(distance(path.front(), {250, 250}), 250, 0.01);
  EXPECT_NEAR(distance(path.back(), {250, 250}), 250, 0.5);
  EXPECT_GT(path.front().x(), 250);
}

TEST(SunChart, WrapsASunsetAfterMidnight) {
  const Graphic graphic = chart(66.5, {kJune}, -22, SunTimeType::Local);
  // The clock must start again at 00 instead of running on to 24.
  EXPECT_THAT(graphic.getTexts().back()->getText(), testing::MatchesRegex("00:1[0-9]"));
}

TEST(SunChart, DrawsNoPathThroughAPolarDayOrNight) {
  // At latitude 78 the sun stays up in June and down in December, so only the March date has a
  // path.
  const Graphic graphic = chart(78, {kJune, toOleDate({2024, 3, 21}), toOleDate({2024, 12, 22})});
  EXPECT_EQ(paths(graphic).size(), 1u);
  EXPECT_TRUE(findText(graphic, "21.03.2024"));
  const auto lines = hourLines(graphic);
  ASSERT_EQ(lines.size(), 48u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LT(distance(lines[i]->getPoints().front(), solsticeSun(78, i / 2.0)), 0.1) << i;
  }
}

TEST(SunChart, RunsHourLinesFromTheNearestComingSolsticeToLaterDates) {
  // The dates lie on either side of the June solstice, where the lines start; the later one, 100
  // days after it, bounds their length.
  const Graphic graphic = chart(10, {kJune + 100, kJune - 30});
  EXPECT_FALSE(findText(graphic, "12"));
  const auto lines = hourLines(graphic);
  ASSERT_EQ(lines.size(), 25u);  // 06:00 to 18:00
  // Lines start at 06:00 here, so index 12 is 6 + 12 / 2 = 12:00.
  const std::vector<GraphicPoint> noon = lines[12]->getPoints();
  EXPECT_EQ(noon.size(), 100u);
  EXPECT_LT(distance(noon.front(), solsticeSun(10, 12)), 0.1);

  // So close to the end of the OLE date range, which stops with the year 9999, no hour line is
  // expected.
  EXPECT_TRUE(hourLines(chart(10, {toOleDate({9999, 12, 22})})).empty());
}

TEST(SunChart, EndsAnHourLineOnceItHasComeFullCircle) {
  const Graphic graphic = chart(10, {kJune, toOleDate({2206, 12, 22})});
  const std::vector<GraphicPoint> noon = hourLines(graphic).at(12)->getPoints();
  // About one point a day for a single year; running on to 2206 would take some 66,000.
  EXPECT_EQ(noon.size(), 367u);
  EXPECT_LT(distance(noon.back(), noon.front()), 0.1);
}

}  // namespace
}  // namespace SnapshotLib::test
