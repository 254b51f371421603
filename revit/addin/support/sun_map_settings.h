#pragma once

#include <string>
#include <vector>

namespace Kestrin::Revit::Wendrel {

// What the sun-path chart is drawn for.
struct SunMapSettings {
  int SunTimeType = 1;   // 0 true, 1 average, 2 local solar time
  double Latitude = 0;   // degrees north
  double Longitude = 0;  // degrees east
  std::string Location;
  std::vector<double> Dates;  // OLE dates: days since 30 December 1899
};

}  // namespace Kestrin::Revit::Wendrel
