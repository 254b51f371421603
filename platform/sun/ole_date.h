#pragma once

// An OLE date counts days from 30 December 1899, and its fraction is the time of day. The valid
// ones lie in the years 100 to 9999. Before the epoch the fraction still runs forwards, so -1.25
// is 29 December, 06:00.

struct CalendarTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Rounds to the nearest second. For an invalid date the result is false and nothing is written.
bool VariantTimeToSystemTime(double oleDate, CalendarTime* time);

namespace platform {

inline constexpr int kSecondsPerDay = 86400;

bool isValidOleDate(double oleDate);
double toOleDate(const CalendarTime& time);

// The days elapsed since the epoch. Unlike the date itself, this never falls as time passes.
double elapsedDays(double oleDate);
// From the epoch on, this is exactly oleDate + days.
double addDays(double oleDate, double days);

}  // namespace platform
