#pragma once

#include <string>
#include <vector>

#include "drawing/graphic/graphic.h"

namespace SnapshotLib::Drawing {

// The clock of the chart: true solar time, mean solar time, or the time of the nearest 15-degree
// meridian.
enum class SunTimeType : int { True, Average, Local };

// Draws the sun's paths over a site as a polar chart: north at the top, east on the right, and
// altitude falling linearly from 90 degrees at the centre to 0 on the rim.
//
// The reference date is 21 June: the one in the list, or else the one that follows a listed date
// most closely. Its path carries the hours, and the hour lines run from it to the later dates.
class SunmapGraphicBuilder {
 public:
  std::string northLabel = "N";
  std::string southLabel = "S";
  std::string westLabel = "W";
  std::string eastLabel = "E";

  // North and east are positive.
  void setLatitude(double degrees);
  void setLongitude(double degrees);
  void setSunTimeType(SunTimeType type) { sunTimeType_ = type; }
  // The size of the labels as a fraction of the chart's side.
  void setFontScale(double scale) { fontScale_ = scale; }
  // OLE dates. Each stands for its whole day. One that is invalid, or that has no sunrise or no
  // sunset, gets no path.
  void setDates(const std::vector<double>& dates);

  // The chart in the square from 0 to `size`; its outer labels reach a little beyond. Call it once.
  Graphic build(double size);

  // Joins the sun's places at the time of day of `startDate`, day by day, until `endDate` or until
  // the sun is down at that time, and for no more than a year. Angles are in radians.
  void CreateHourLine(double startDate, double endDate, double latitude, double longitude);

 private:
  void createSunmapCircle();
  void createVerticalScale();
  void createHalvane(double date, bool highlighted);
  void createHourLines();

  void addAzimuthTick(int azimuth);
  void addHourMark(int hour, const GraphicPoint& point);
  void addPathEnd(double seconds, const GraphicPoint& point, TextAnchor anchor);
  void addLabel(std::string text, const GraphicPoint& position, TextAnchor anchor,
                DominantBaseline baseline);
  void addDot(const GraphicPoint& centre, double diameter, const GraphicPen& pen);
  std::optional<GraphicPoint> sunPoint(double moment, double latitude, double longitude) const;

  SunTimeType sunTimeType_ = SunTimeType::True;
  double latitude_ = 0;  // radians
  double longitude_ = 0;
  double size_ = 100;
  double fontScale_ = 0.01;
  std::vector<double> dates_;
  Graphic graphic_;
};

}  // namespace SnapshotLib::Drawing
