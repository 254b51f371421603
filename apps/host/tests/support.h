#pragma once

#include <string>
#include <vector>

#include "platform/host/document/collector.h"

namespace app::test {

inline constexpr const char* kSite =
    R"("site": {"name": "Cape Town", "latitude": -33.92, "longitude": 18.42},)";

// A floor from -20 to 20, with a wall 10 high along its north side.
inline std::string yardDocument(const std::string& site = kSite) {
  return R"({"title": "Yard", )" + site + R"( "elements": [{"id": 1, "name": "Yard", "solids": [
    {"faces": [{"loops": [[[-20, -20, 0], [20, -20, 0], [20, 20, 0], [-20, 20, 0]]]},
               {"loops": [[[-20, 20, 0], [20, 20, 0], [20, 20, 10], [-20, 20, 10]]]}]}]}]})";
}

// Where the document's markers stand. The first line of a marker starts at its shot point.
inline std::vector<Host::XYZ> markerPositions(const Host::Document& document) {
  std::vector<Host::XYZ> positions;
  for (const auto& marker :
       Host::FilteredElementCollector(document).ToElements<Host::DirectShape>()) {
    positions.push_back(std::get<Host::Curve>(marker->GetGeometry()->front()).GetEndPoint(0));
  }
  return positions;
}

}  // namespace app::test
