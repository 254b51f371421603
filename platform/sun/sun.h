#pragma once

// The geometric centre of the sun, without refraction, within 0.05 degrees from 1950 to 2100.
// Latitude (north positive) and longitude (east positive) are in radians. Dates are OLE dates, read
// on the clock that `sunTimeType` names:
//   0  true solar time, in which the sun crosses the meridian at 12:00 (also for unknown values)
//   1  mean solar time
//   2  the time of the nearest 15-degree meridian

// Gives 0 and the first and last whole second of sunshine, counted from the start of the date's
// day. Near the polar circles a mean clock may put them just before 0 or after 86400. Gives -1 for
// a day that lacks a sunrise or a sunset, and for an invalid date or place.
int GetSunSet(double oleDate, double latitude, double longitude, double* sunrise, double* sunset,
              int sunTimeType);

// Gives 0 and the sun's place on the unit disc: x towards east, y towards south, at a distance of
// (90 degrees - altitude) / 90 degrees from the centre. Gives -1 while the sun is below the
// horizon, and for an invalid date or place.
int GetSunPosOnUnitCircle(double oleDate, double latitude, double longitude, double* x, double* y,
                          int sunTimeType);
