#pragma once

#include <string>

namespace SnapshotLib::Cmd {

// The developer's command line. Its settings are process-wide and have no lock: parse once, before
// the first shot.
class CmdManager {
 public:
  static std::string inputFile;   // -if: the scene document.
  static std::string outputFile;  // -of: the shot document.
  static bool show;               // -show=1: open the viewers.
  static int projectionType;      // -pt: stored only.
  // -sn: the pieces into which the projection splits an edge.
  static int minSegmentsNumber;
  // -sl: the largest gap between projected points, up to 1. With 0 no edge is split further.
  static double maxSegmentsLength;

  // Arguments have the form option=value. Unknown options and numbers outside a setting's range are
  // ignored. Text that is no number throws std::invalid_argument, an overflow std::out_of_range.
  static void parseArgs(int argc, char** argv);
  // Reads the scene and, when asked to, shows it beside the shot until the windows are closed.
  // Throws std::runtime_error for a document that does not parse, and when there is no display.
  static void run();
};

}  // namespace SnapshotLib::Cmd
