#pragma once

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drawing/graphic/graphic.h"
#include "platform/base/files.h"
#include "platform/base/number_text.h"

namespace SnapshotLib::test {

// Points as "x,y x,y", to six digits.
inline std::string describe(const std::vector<Drawing::GraphicPoint>& points) {
  std::string text;
  for (const Drawing::GraphicPoint& point : points) {
    if (!text.empty()) text += ' ';
    text += platform::formatGeneral(point.x()) + ',' + platform::formatGeneral(point.y());
  }
  return text;
}

inline std::string placeOf(const auto* primitive) { return describe({primitive->getPosition()}); }

// The SVG renderers that this process has started and that have not ended.
inline std::vector<pid_t> runningRenderers() {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::optional<std::string> stat = platform::readFile(entry.path() / "stat");
    // pid (name) state parent ...
    if (!stat || stat->find("(svg-renderer) ") == std::string::npos) continue;
    const std::string rest = stat->substr(stat->rfind(')') + 4);
    if (std::stoi(rest) == getpid()) found.push_back(std::stoi(entry.path().filename()));
  }
  return found;
}

}  // namespace SnapshotLib::test
