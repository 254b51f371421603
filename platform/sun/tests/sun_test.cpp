/*
 * Checks the sun functions against known positions, a second way of computing the sun and each
 * other, then the OLE date conversions. sunAt turns a disc point back into altitude and azimuth,
 * and degreesBetween measures the gap on the sky, where an azimuth error near the zenith counts
 * for little. sunBySiderealTime is the independent reference and takes only its starting date from
 * the tested code. Angles here are degrees and become radians at the calls.
 */
#include "platform/sun/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>

#include "platform/sun/ole_date.h"

namespace {

using platform::toOleDate;

constexpr double kDegree = std::numbers::pi / 180;
// The order matters: the values 0, 1 and 2 are passed on as sunTimeType.
enum TimeType { kTrue, kMean, kZone };

// In degrees, the azimuth clockwise from north.
struct SkyPoint {
  double altitude;
  double azimuth;
};

std::optional<SkyPoint> sunAt(double date, double latitude, double longitude, int timeType) {
  double x = 0;
  double y = 0;
  if (GetSunPosOnUnitCircle(date, latitude * kDegree, longitude * kDegree, &x, &y, timeType) != 0) {
    return std::nullopt;
  }
  // y grows southwards, so -y points north. A sun at x = -0.5, y = 0 is due west: -90 + 360 = 270
  // degrees, at altitude 90 - 45 = 45.
  return SkyPoint{90 - 90 * std::hypot(x, y), std::fmod(std::atan2(x, -y) / kDegree + 360, 360)};
}

double degreesBetween(const SkyPoint& a, const SkyPoint& b) {
  const double cosine = std::sin(a.altitude * kDegree) * std::sin(b.altitude * kDegree) +
                        std::cos(a.altitude * kDegree) * std::cos(b.altitude * kDegree) *
                            std::cos((a.azimuth - b.azimuth) * kDegree);
  // Rounding can lift the cosine of two equal directions just above 1, where acos would give NaN.
  return std::acos(std::min(cosine, 1.0)) / kDegree;
}

// The almanac's short series, by way of sidereal time in place of the equation of time. It is good
// to about 0.01 degrees.
SkyPoint sunBySiderealTime(double universalDate, double latitude, double longitude) {
  const double days = universalDate - toOleDate({2000, 1, 1, 12});
  const double anomaly = (357.528 + 0.9856003 * days) * kDegree;
  const double ecliptic =
      (280.460 + 0.9856474 * days + 1.915 * std::sin(anomaly) + 0.020 * std::sin(2 * anomaly)) *
      kDegree;
  const double tilt = (23.439 - 4e-7 * days) * kDegree;
  const double declination = std::asin(std::sin(tilt) * std::sin(ecliptic));
  // Sidereal time minus right ascension. It amounts to many turns and needs no folding, as only
  // its sine and cosine are used.
  const double hourAngle = (280.46061837 + 360.98564736629 * days + longitude) * kDegree -
                           std::atan2(std::cos(tilt) * std::sin(ecliptic), std::cos(ecliptic));
  const double phi = latitude * kDegree;
  const double altitude = std::asin(std::sin(phi) * std::sin(declination) +
                                    std::cos(phi) * std::cos(declination) * std::cos(hourAngle));
  const double fromSouth =
      std::atan2(std::sin(hourAngle),
                 std::cos(hourAngle) * std::sin(phi) - std::tan(declination) * std::cos(phi));
  return {altitude / kDegree, fromSouth / kDegree + 180};
}

TEST(Sun, MatchesThePublishedPositionOnEveryClock) {
  // One instant, read on three clocks, must give one position. The mean clock differs from
  // universal time by the longitude at 360 degrees a day, the true clock by a further 14.64
  // minutes, and the zone clock by 7 hours.
  const double universal = toOleDate({2003, 10, 17, 19, 30, 30});
  const double mean = universal - 105.1786 / 360;
  const double equationOfTime = 14.64 / 1440;
  for (const auto& [type, date] :
       {std::pair{kTrue, mean + equationOfTime}, {kMean, mean}, {kZone, universal - 7.0 / 24}}) {
    const SkyPoint sun = sunAt(date, 39.742476, -105.1786, type).value();
    EXPECT_NEAR(sun.altitude, 39.872, 0.01) << type;
    EXPECT_NEAR(sun.azimuth, 194.340, 0.01) << type;
  }
}

TEST(Sun, AgreesWithSiderealTimeAllOverTheEarth) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> dates(toOleDate({1950, 1, 1}), toOleDate({2101, 1, 1}));
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 20000; ++i) {
    const double universal = dates(random);
    const double latitude = 90 * unit(random);
    const double longitude = 180 * unit(random);
    const SkyPoint expected = sunBySiderealTime(universal, latitude, longitude);
    // Universal time becomes zone time by the same rounding to 15-degree meridians that Observer
    // undoes.
    const auto sun = sunAt(universal + std::round(longitude / 15) / 24, latitude, longitude, kZone);
    if (sun) {
      ASSERT_LT(degreesBetween(*sun, expected), 0.02) << i;
    } else {
      // No result means that the sun is down, but close to the horizon the reference may still see
      // it up by the combined error of the two methods.
      ASSERT_LT(expected.altitude, 0.02) << i;
    }
  }
}

TEST(Sun, StandsOnTheMeridianAtTrueNoon) {
  const double noon = toOleDate({2024, 6, 21, 12});
  for (const double latitude : {-60.0, 0.0, 23.0, 23.437, 24.0, 78.0, 90.0}) {
    // The sun's declination on this day is 23.437 degrees. From the equator it stands in the north
    // at 90 - 23.437 = 66.563 degrees. At latitude 23.437 it is overhead, and the azimuth chosen
    // here has no weight.
    const SkyPoint expected{90 - std::abs(latitude - 23.437), latitude < 23.437 ? 0.0 : 180.0};
    EXPECT_LT(degreesBetween(sunAt(noon, latitude, 151, kTrue).value(), expected), 0.01)
        << latitude;
  }
}

TEST(Sun, RisesAndSetsInTheFirstAndLastSecondOfSunshine) {
  for (const double latitude : {-64.0, -33.9, 0.0, 52.5, 65.0}) {
    for (const int type : {kTrue, kMean, kZone}) {
      for (int month = 1; month <= 12; ++month) {
        const double day = toOleDate({2024, month, 21});
        double rise = 0;
        double set = 0;
        // The time of day, 0.7, must not affect the result. At 22 degrees west the zone clock is
        // 28 minutes ahead of the mean one, so the three clocks really differ.
        ASSERT_EQ(GetSunSet(day + 0.7, latitude * kDegree, -22 * kDegree, &rise, &set, type), 0);
        const auto isUp = [&](double second) {
          return sunAt(day + second / 86400, latitude, -22, type).has_value();
        };
        // The seconds just outside must be dark by GetSunPosOnUnitCircle, which ties the two
        // functions together to the second.
        EXPECT_TRUE(!isUp(rise - 1) && isUp(rise) && isUp(set) && !isUp(set + 1) && rise < set)
            << latitude << ' ' << type << ' ' << month;
      }
    }
  }
}

TEST(Sun, HasNoSunriseInAPolarDayOrNightOrForNonsense) {
  const double june = toOleDate({2024, 6, 21});
  // In order: polar day, polar night, a latitude beyond the pole, a NaN latitude, a date out of
  // range and a NaN date.
  for (const auto& [date, latitude] :
       {std::pair{june, 78.0}, {june, -78.0}, {june, 120.0}, {june, NAN}, {1e300, 0}, {NAN, 0}}) {
    double rise = 0;
    double set = 0;
    EXPECT_NE(GetSunSet(date, latitude * kDegree, 0, &rise, &set, kTrue), 0) << latitude;
  }
  // The date is midnight, when the sun of a polar day stands lowest: 78 + 23.44 - 90 = 11.44
  // degrees.
  EXPECT_NEAR(sunAt(june, 78, 15, kTrue).value().altitude, 11.44, 0.01);
}

TEST(OleDate, ConvertsToTheCalendar) {
  // 45657.9999999 is 0.00864 seconds short of midnight and rounds into the next year. The way back
  // then misses it by 1e-7 days, within the tolerance of 1e-6.
  const std::pair<double, std::vector<int>> cases[] = {
      {0, {1899, 12, 30, 0, 0, 0}},           {-1.25, {1899, 12, 29, 6, 0, 0}},
      {45351.5, {2024, 2, 29, 12, 0, 0}},     {45657.9999999, {2025, 1, 1, 0, 0, 0}},
      {2958465.75, {9999, 12, 31, 18, 0, 0}}, {-657434, {100, 1, 1, 0, 0, 0}}};
  CalendarTime t;
  for (const auto& [date, fields] : cases) {
    ASSERT_TRUE(VariantTimeToSystemTime(date, &t));
    EXPECT_EQ((std::vector{t.year, t.month, t.day, t.hour, t.minute, t.second}), fields);
    EXPECT_NEAR(toOleDate(t), date, 1e-6);
  }
  // The whole numbers are the nearest ones outside the range, so they pin both limits as
  // exclusive.
  for (const double date : {2958466.0, -657435.0, double{NAN}}) {
    EXPECT_FALSE(VariantTimeToSystemTime(date, &t));
  }
}

}  // namespace
