/*
 * Converts OLE dates to and from calendar fields and does arithmetic on them. Before the epoch an
 * OLE date is no linear scale, so sums go through elapsedDays, where days can be added, and back
 * through fromElapsedDays.
 */
#include "platform/sun/ole_date.h"

#include <chrono>
#include <cmath>

namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kEpoch = chrono::year(1899) / 12 / 30;
constexpr double kFirstDay = -657434;  // 1 January 100
constexpr double kLastDay = 2958465;   // 31 December 9999

// Undoes elapsedDays. Before the epoch the time of day adds to the magnitude: -0.75 splits into
// day -1 and time 0.25 and gives -1.25.
double fromElapsedDays(double days) {
  if (days >= 0) return days;
  const double day = std::floor(days);
  return day - (days - day);
}

}  // namespace

bool VariantTimeToSystemTime(double oleDate, CalendarTime* time) {
  if (!platform::isValidOleDate(oleDate)) return false;
  const double seconds = platform::elapsedDays(oleDate) * platform::kSecondsPerDay;
  // Rounding precedes the split into day and clock, so a time just short of midnight also moves
  // the date on.
  const auto moment = kEpoch + chrono::seconds(std::llround(seconds));
  const auto midnight = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss clock(moment - midnight);
  *time = {.year = static_cast<int>(date.year()),
           .month = static_cast<int>(unsigned{date.month()}),
           .day = static_cast<int>(unsigned{date.day()}),
           .hour = static_cast<int>(clock.hours().count()),
           .minute = static_cast<int>(clock.minutes().count()),
           .second = static_cast<int>(clock.seconds().count())};
  return true;
}

namespace platform {

// The lower limit is a whole day below kFirstDay because -657434.75 is still 1 January 100, at
// 18:00. NaN fails both comparisons.
bool isValidOleDate(double oleDate) { return oleDate > kFirstDay - 1 && oleDate < kLastDay + 1; }

double toOleDate(const CalendarTime& time) {
  const chrono::sys_days day = chrono::year(time.year) / time.month / time.day;
  const double seconds = (time.hour * 60 + time.minute) * 60 + time.second;
  return fromElapsedDays(static_cast<double>((day - kEpoch).count()) + seconds / kSecondsPerDay);
}

double elapsedDays(double oleDate) {
  const double day = std::trunc(oleDate);
  return day + std::abs(oleDate - day);
}

double addDays(double oleDate, double days) { return fromElapsedDays(elapsedDays(oleDate) + days); }

}  // namespace platform
