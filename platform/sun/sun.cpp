/*
 * Finds the sun's direction for a place and a clock, and from it the seconds of sunrise and sunset
 * or a point on the unit disc. Both entry points build an Observer and refuse a bad date or place
 * before they compute anything. Observer turns a clock moment into universal time for ephemerisAt
 * and into true solar time for the hour angle. GetSunSet searches with the same sunAt that places
 * the sun on the disc. No state is kept between calls.
 */
#include "platform/sun/sun.h"

#include <cmath>
#include <numbers>

#include "platform/sun/ole_date.h"

namespace {

using platform::kSecondsPerDay;

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kDegree = kTurn / 360;
constexpr double kJ2000 = 36526.5;  // 1 January 2000, 12:00, as an OLE date
constexpr int kNoResult = -1;
constexpr int kMeanSolarTime = 1;
constexpr int kZoneTime = 2;

struct Ephemeris {
  double declination;     // radians
  double equationOfTime;  // true minus mean solar time, in days
};

// The solar coordinates of Meeus, Astronomical Algorithms, chapters 25 and 28: good to 0.01
// degrees.
Ephemeris ephemerisAt(double universalDays) {
  const double t = (universalDays - kJ2000) / 36525;
  const double meanLongitude = (280.46646 + t * (36000.76983 + t * 0.0003032)) * kDegree;
  const double anomaly = (357.52911 + t * (35999.05029 - t * 0.0001537)) * kDegree;
  const double centre =
      ((1.914602 - t * (0.004817 + t * 0.000014)) * std::sin(anomaly) +
       (0.019993 - t * 0.000101) * std::sin(2 * anomaly) + 0.000289 * std::sin(3 * anomaly)) *
      kDegree;
  const double lunarNode = (125.04 - 1934.136 * t) * kDegree;
  const double nutation = -0.00478 * kDegree * std::sin(lunarNode);
  const double aberration = -0.00569 * kDegree;
  const double longitude = meanLongitude + centre + aberration + nutation;
  const double obliquity = (23.4392911 - 0.0130042 * t + 0.00256 * std::cos(lunarNode)) * kDegree;

  const double rightAscension =
      std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude));
  // Carries the same aberration and nutation as the true right ascension, so that they do not show
  // up as a time difference. The mean longitude grows by about 36000 degrees a century while atan2
  // stays within half a turn, hence the remainder below.
  const double meanRightAscension = meanLongitude + aberration + nutation * std::cos(obliquity);
  return {std::asin(std::sin(obliquity) * std::sin(longitude)),
          std::remainder(meanRightAscension - rightAscension, kTurn) / kTurn};
}

struct Direction {
  double east;
  double south;
  double up;
};

// A place and its clock. Moments are days elapsed since the OLE epoch, as that clock shows them.
class Observer {
 public:
  // The offset lies between -0.5 and 0.5 days. An infinite or NaN longitude makes it NaN, which
  // isOnEarth rejects.
  Observer(double latitude, double longitude, int timeType)
      : latitude_(latitude),
        meanTimeOffset_(std::remainder(longitude, kTurn) / kTurn),
        timeType_(timeType) {}

  bool isOnEarth() const {
    return std::abs(latitude_) <= kTurn / 4 && std::isfinite(meanTimeOffset_);
  }

  // Takes the lead at 12:00 on the clock, not at solar noon itself. It drifts by about half a
  // minute a day at most, so the result is close enough to start a search from.
  double solarNoon(double day) const { return day + 0.5 - solarTimeLead(day + 0.5); }

  Direction sunAt(double moment) const {
    const double solarTime = moment + solarTimeLead(moment);
    // Zero at noon and negative before it: 06:00 solar time gives a quarter turn below zero, which
    // the minus sign in the first component turns into east.
    const double hourAngle = (solarTime - std::floor(solarTime) - 0.5) * kTurn;
    const double declination = ephemerisAt(universalTime(moment)).declination;
    const double towardsPole = std::sin(declination);
    const double towardsMeridian = std::cos(declination) * std::cos(hourAngle);
    return {-std::cos(declination) * std::sin(hourAngle),
            std::sin(latitude_) * towardsMeridian - std::cos(latitude_) * towardsPole,
            std::cos(latitude_) * towardsMeridian + std::sin(latitude_) * towardsPole};
  }

 private:
  double universalTime(double moment) const {
    // At 105.18 degrees west the offset is -7.01 hours, so universal time is the clock plus 7
    // hours.
    if (timeType_ == kZoneTime) return moment - std::round(meanTimeOffset_ * 24) / 24;
    const double universal = moment - meanTimeOffset_;
    if (timeType_ == kMeanSolarTime) return universal;
    // The equation of time is wanted at the very moment being sought. The mean-time estimate is at
    // most some 16 minutes away, in which it hardly changes.
    return universal - ephemerisAt(universal).equationOfTime;
  }

  // How far true solar time is ahead of the clock, in days.
  double solarTimeLead(double moment) const {
    if (timeType_ != kMeanSolarTime && timeType_ != kZoneTime) return 0;
    const double universal = universalTime(moment);
    return universal + meanTimeOffset_ + ephemerisAt(universal).equationOfTime - moment;
  }

  double latitude_;
  double meanTimeOffset_;  // mean solar time minus universal time, in days
  int timeType_;
};

// The lit second next to the horizon crossing that lies between a lit and a dark one.
template <class IsLit>
long findCrossing(long lit, long dark, IsLit isLit) {
  // Each step keeps one end lit and the other dark, whichever comes first in time. From 43200
  // seconds apart, about 16 halvings leave them neighbours.
  while (std::abs(lit - dark) > 1) {
    const long middle = (lit + dark) / 2;
    (isLit(middle) ? lit : dark) = middle;
  }
  return lit;
}

}  // namespace

int GetSunSet(double oleDate, double latitude, double longitude, double* sunrise, double* sunset,
              int sunTimeType) {
  const Observer observer(latitude, longitude, sunTimeType);
  if (!platform::isValidOleDate(oleDate) || !observer.isOnEarth()) return kNoResult;

  // At midnight an OLE date equals its elapsed days, even before the epoch, so this needs no
  // conversion for sunAt.
  const double day = std::trunc(oleDate);
  const auto isLit = [&](long second) {
    return observer.sunAt(day + static_cast<double>(second) / kSecondsPerDay).up >= 0;
  };
  const long noon = std::lround((observer.solarNoon(day) - day) * kSecondsPerDay);
  const long nightBefore = noon - kSecondsPerDay / 2;
  const long nightAfter = noon + kSecondsPerDay / 2;
  // findCrossing needs a lit noon between two dark midnights. A polar night fails the first test
  // and a polar day the others, and the outputs stay unwritten.
  if (!isLit(noon) || isLit(nightBefore) || isLit(nightAfter)) return kNoResult;

  *sunrise = static_cast<double>(findCrossing(noon, nightBefore, isLit));
  *sunset = static_cast<double>(findCrossing(noon, nightAfter, isLit));
  return 0;
}

int GetSunPosOnUnitCircle(double oleDate, double latitude, double longitude, double* x, double* y,
                          int sunTimeType) {
  const Observer observer(latitude, longitude, sunTimeType);
  if (!platform::isValidOleDate(oleDate) || !observer.isOnEarth()) return kNoResult;

  const Direction sun = observer.sunAt(platform::elapsedDays(oleDate));
  if (sun.up < 0) return kNoResult;

  const double level = std::hypot(sun.east, sun.south);
  // The angle from the zenith as a share of a quarter turn: altitude 45 degrees gives 0.5. With
  // the sun exactly overhead, level is 0 and has no direction to divide by, so the point is the
  // centre.
  const double radius = std::atan2(level, sun.up) / (kTurn / 4);
  *x = level > 0 ? sun.east / level * radius : 0;
  *y = level > 0 ? sun.south / level * radius : 0;
  return 0;
}
