/*
 * Draws a chart of the sun's paths on a disc whose centre is the zenith and whose rim is the
 * horizon. build stores the size first, since each later step scales by it, then adds the rim and
 * labels, the altitude scale, a path for each date and the lines that join equal clock times
 * between dates. Place and dates have to be set before build. Paths and hour lines both get their
 * points from sunPoint, which turns a moment into a position on the disc.
 */
#include "drawing/chart/sunmap_graphic_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "drawing/graphic/make.h"
#include "platform/sun/ole_date.h"
#include "platform/sun/sun.h"

namespace SnapshotLib::Drawing {
namespace {

using platform::addDays;
using platform::kSecondsPerDay;

// Steps of time, in days. Each is a hair long, so that no sum falls short of its moment.
constexpr double kSecond = 1.1574074075421474e-05;
constexpr double kHour = 0.041666666671517305;
constexpr double kDay = 1.0000000001164153;

constexpr double kNoDate = std::numeric_limits<double>::max();
constexpr int kNoon = 12;
constexpr int kSampleSeconds = 60;
// After a year an hour line only retraces itself.
constexpr double kLongestHourLineDays = 366.5;

// Fractions of the chart's side.
constexpr double kTimeFontScale = 0.01;
constexpr double kHourDotScale = 0.005;
// In drawing units: what shows of the dot at the end of a path is its pen.
constexpr double kEndDotDiameter = 0.006;
// Where an azimuth tick ends, in radii.
constexpr double kTickReach = 1.005;

const GraphicPen kGreyLinePen(0.1, kHalfBlack);
const GraphicPen kRimPen(0.001, kHalfBlack);
const GraphicPen kPathPen(0.1, kBlack);
const GraphicPen kDotPen(1.0, kBlack);

double toRadians(double degrees) { return degrees * std::numbers::pi / 180; }

std::string degreesText(int degrees) { return std::to_string(degrees) + "\u00B0"; }

std::string twoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

std::string dateText(const CalendarTime& date) {
  return twoDigits(date.day) + '.' + twoDigits(date.month) + '.' + std::to_string(date.year);
}

// Near the polar circles the sun may rise before the day begins or set after it ends.
int clockSeconds(double seconds) {
  // The added day keeps the remainder from being negative: -600 seconds becomes 85800, which is
  // 23:50 of the day before. This holds for times down to one day below zero.
  return (static_cast<int>(seconds) + kSecondsPerDay) % kSecondsPerDay;
}

int clockHour(double seconds) { return clockSeconds(seconds) / 3600; }

std::string timeText(double seconds) {
  return twoDigits(clockHour(seconds)) + ':' + twoDigits(clockSeconds(seconds) % 3600 / 60);
}

// The defaults mean that no solstice was found. As the largest int, daysAhead loses to any real
// result.
struct Solstice {
  double date = kNoDate;
  int daysAhead = std::numeric_limits<int>::max();
};

// The first 21 June on or after the date; none when the calendar ends before it.
Solstice nextJuneSolstice(double date) {
  CalendarTime calendar;
  for (int days = 0; VariantTimeToSystemTime(date, &calendar); ++days, date = addDays(date, kDay)) {
    if (calendar.month == 6 && calendar.day == 21) return {date, days};
  }
  return {};
}

// Gives the date of the solstice, not the entry of the list that led to it. If the list holds a 21
// June, that entry is 0 days ahead and comes back unchanged, so callers can find it with ==. Among
// several, the first in the list wins. With no solstice found the result is kNoDate.
double referenceDate(const std::vector<double>& dates) {
  Solstice nearest;
  for (const double date : dates) {
    const Solstice next = nextJuneSolstice(date);
    if (next.daysAhead < nearest.daysAhead) nearest = next;
  }
  return nearest.date;
}

}  // namespace

void SunmapGraphicBuilder::setLatitude(double degrees) { latitude_ = toRadians(degrees); }

void SunmapGraphicBuilder::setLongitude(double degrees) { longitude_ = toRadians(degrees); }

// Times are counted from a date, so a time of day left in it would shift the whole path.
void SunmapGraphicBuilder::setDates(const std::vector<double>& dates) {
  dates_ = dates;
  for (double& date : dates_) date = std::trunc(date);
}

Graphic SunmapGraphicBuilder::build(double size) {
  size_ = size;
  createSunmapCircle();
  createVerticalScale();
  const double reference = referenceDate(dates_);
  for (const double date : dates_) createHalvane(date, date == reference);
  createHourLines();
  return graphic_;
}

void SunmapGraphicBuilder::createSunmapCircle() {
  const double middle = size_ / 2;
  graphic_.addElipse(makeCircle({middle, middle}, size_, kRimPen));

  // One font height between the rim and the middle of each compass label.
  const double gap = fontScale_ * size_;
  const auto addCompassLabel = [this](const std::string& label, double x, double y) {
    addLabel(label, {x, y}, TextAnchor::Middle, DominantBaseline::Middle);
  };
  addCompassLabel(northLabel, middle, -gap);
  addCompassLabel(southLabel, middle, size_ + gap);
  addCompassLabel(westLabel, -gap, middle);
  addCompassLabel(eastLabel, size_ + gap, middle);

  for (int azimuth = 0; azimuth < 360; azimuth += 10) {
    // The quarter directions already carry the compass labels.
    if (azimuth % 90 != 0) addAzimuthTick(azimuth);
  }
}

// The label is aligned so that it extends away from the disc.
void SunmapGraphicBuilder::addAzimuthTick(int azimuth) {
  const double radius = size_ / 2;
  // Azimuth runs clockwise from north, while the cosine and sine start at the right, and y grows
  // downwards. Hence the 90 degrees: azimuth 0 gives (0, -1), the top, and 90 gives (1, 0), the
  // east side.
  const double angle = toRadians(azimuth - 90);
  const GraphicPoint centre(radius, radius);
  const GraphicPoint spoke = GraphicPoint(std::cos(angle), std::sin(angle)) * radius;
  const GraphicPoint tip = spoke * kTickReach + centre;
  const bool isEast = azimuth < 180;
  const bool isSouth = azimuth > 90 && azimuth < 270;
  addLabel(degreesText(azimuth), tip, isEast ? TextAnchor::Start : TextAnchor::End,
           isSouth ? DominantBaseline::Hanging : DominantBaseline::Auto);
  graphic_.addCurve(makeCurve({spoke + centre, tip}, kGreyLinePen));
}

void SunmapGraphicBuilder::createVerticalScale() {
  const double radius = size_ / 2;
  for (int zenithAngle = 10; zenithAngle < 90; zenithAngle += 10) {
    // Equal angles take equal lengths along the radius: a zenith angle of 30 lies a third of the
    // way from the centre to the rim and is labelled 60, its height above the horizon.
    const double y = radius - radius * (zenithAngle * (1.0 / 90));
    // The divisors just beside 2 make a short tick across the middle line, from about 49.5 to 50.5
    // for a size of 100.
    const GraphicPoint right(size_ / 1.98, y);
    const GraphicPoint left(size_ / 2.02, y);
    addLabel(degreesText(90 - zenithAngle), right, TextAnchor::Start, DominantBaseline::Middle);
    graphic_.addCurve(makeCurve({right, left}, kGreyLinePen));
  }
  addCross(graphic_, size_, kGreyLinePen);
}

// The sun's path on one day.
void SunmapGraphicBuilder::createHalvane(double date, bool highlighted) {
  double sunrise = 0;
  double sunset = 0;
  const int timeType = static_cast<int>(sunTimeType_);
  // Any result but 0 leaves the date without a path, without labels and without an error.
  if (GetSunSet(date, latitude_, longitude_, &sunrise, &sunset, timeType) != 0) return;

  std::vector<GraphicPoint> path;
  for (double seconds = sunrise; seconds < sunset; seconds += kSampleSeconds) {
    const double moment = addDays(date, seconds * kSecond);
    const std::optional<GraphicPoint> point = sunPoint(moment, latitude_, longitude_);
    CalendarTime time;
    if (!point || !VariantTimeToSystemTime(moment, &time)) continue;
    path.push_back(*point);

    // Samples are a minute apart, so a full hour is met once, in the sample whose minute is 0. The
    // hours of sunrise and sunset are left out, which keeps marks away from the path's ends with
    // their own times: with a sunset at 20:30 the last mark is 19.
    const bool isMarkedHour =
        time.minute == 0 && time.hour != clockHour(sunrise) && time.hour != clockHour(sunset);
    if (isMarkedHour && highlighted) addHourMark(time.hour, *point);
    if (isMarkedHour && time.hour == kNoon) {
      // The date stands on the middle line at the height of the noon point. On the highlighted
      // path it hangs below, because the number 12 already stands above that point.
      addLabel(dateText(time), {size_ / 2, point->y()}, TextAnchor::Start,
               highlighted ? DominantBaseline::Hanging : DominantBaseline::Auto);
    }
  }
  // front and back below need at least one point.
  if (path.empty()) return;
  addPathEnd(sunrise, path.front(), TextAnchor::End);
  addPathEnd(sunset, path.back(), TextAnchor::Start);
  graphic_.addCurve(makeCurve(path, kPathPen));
}

// A blank keeps the number off its dot.
void SunmapGraphicBuilder::addHourMark(int hour, const GraphicPoint& point) {
  const std::string number = std::to_string(hour);
  if (hour < kNoon) {
    addLabel(number + ' ', point, TextAnchor::End, DominantBaseline::Auto);
  } else if (hour > kNoon) {
    addLabel(' ' + number, point, TextAnchor::Start, DominantBaseline::Auto);
  } else {
    addLabel(number, point, TextAnchor::Middle, DominantBaseline::Auto);
  }
  addDot(point, size_ * kHourDotScale, kPathPen);
}

void SunmapGraphicBuilder::addPathEnd(double seconds, const GraphicPoint& point,
                                      TextAnchor anchor) {
  // Does not go through addLabel, because clock times have a font size of their own, independent
  // of fontScale_.
  graphic_.addText(makeText(timeText(seconds), point, makeFont(kTimeFontScale * size_), anchor,
                            DominantBaseline::Middle));
  addDot(point, kEndDotDiameter, kDotPen);
}

void SunmapGraphicBuilder::createHourLines() {
  const double reference = referenceDate(dates_);
  // One start for each half hour of the reference day: 3 stands for 01:30. From there a line runs
  // forward to each other date; a date before the reference yields no points and so no line.
  for (int halfHours = 0; halfHours < 48; ++halfHours) {
    const double start = addDays(reference, halfHours * 0.5 * kHour);
    for (const double date : dates_) {
      if (date != reference) CreateHourLine(start, date, latitude_, longitude_);
    }
  }
}

void SunmapGraphicBuilder::CreateHourLine(double startDate, double endDate, double latitude,
                                          double longitude) {
  std::vector<GraphicPoint> line;
  // An OLE date before day zero has a negative whole part, but its time of day still counts
  // upwards, so -1.75 is later than -1.25. Raw values would compare in the wrong order there,
  // hence elapsedDays on both sides.
  const double end = std::min(platform::elapsedDays(endDate),
                              platform::elapsedDays(startDate) + kLongestHourLineDays);
  for (double moment = startDate; platform::elapsedDays(moment) <= end;
       moment = addDays(moment, kDay)) {
    const std::optional<GraphicPoint> point = sunPoint(moment, latitude, longitude);
    // The line stops at the first day on which the sun is down at this time, so no stroke is drawn
    // across the gap to a later day.
    if (!point) break;
    line.push_back(*point);
  }
  // A curve needs two points; a single one is dropped.
  if (line.size() >= 2) graphic_.addCurve(makeCurve(line, kGreyLinePen));
}

void SunmapGraphicBuilder::addLabel(std::string text, const GraphicPoint& position,
                                    TextAnchor anchor, DominantBaseline baseline) {
  graphic_.addText(
      makeText(std::move(text), position, makeFont(fontScale_ * size_), anchor, baseline));
}

void SunmapGraphicBuilder::addDot(const GraphicPoint& centre, double diameter,
                                  const GraphicPen& pen) {
  const auto dot = makeCircle(centre, diameter, pen);
  dot->setBrush(makeBrush(kBlack));
  graphic_.addElipse(dot);
}

// Where the sun stands on the chart; nowhere while it is down.
std::optional<GraphicPoint> SunmapGraphicBuilder::sunPoint(double moment, double latitude,
                                                           double longitude) const {
  double x = 0;
  double y = 0;
  const int timeType = static_cast<int>(sunTimeType_);
  if (GetSunPosOnUnitCircle(moment, latitude, longitude, &x, &y, timeType) == -1) {
    return std::nullopt;
  }
  // Moves the unit circle from -1..1 to 0..2 and scales it to the chart: with a size of 200 the
  // point (0, -1) becomes (100, 0), the top of the rim.
  return GraphicPoint(x + 1, y + 1) * (size_ / 2);
}

}  // namespace SnapshotLib::Drawing
