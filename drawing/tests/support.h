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

// The parent of a process, or 0 when it has gone.
inline pid_t parentOf(const std::filesystem::path& process) {
  const std::optional<std::string> stat = platform::readFile(process / "stat");
  // pid (name) state parent ...
  return stat ? std::stoi(stat->substr(stat->rfind(')') + 4)) : 0;
}

// The SVG renderers that this process has started and that have not ended. Each has a process of
// this one's between them, which waits for it.
inline std::vector<pid_t> runningRenderers() {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::optional<std::string> stat = platform::readFile(entry.path() / "stat");
    if (!stat || stat->find("(svg-renderer) ") == std::string::npos) continue;
    const pid_t waiter = parentOf(entry.path());
    if (waiter > 0 && parentOf("/proc/" + std::to_string(waiter)) == getpid()) {
      found.push_back(std::stoi(entry.path().filename()));
    }
  }
  return found;
}

}  // namespace SnapshotLib::test
