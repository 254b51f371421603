/*
 * Turns option=value arguments into the static settings and starts the viewer from them. parseArgs
 * splits each argument and applyOption converts and stores the value, so run must come after it.
 * run first reads the scene as a check, then hands the viewer the paths.
 */
#include "engine/cmd/cmd_manager.h"

#include <cerrno>
#include <memory>
#include <stdexcept>

#include "engine/viewer/viewer.h"
#include "model/io/data_reader.h"
#include "platform/base/number_text.h"

namespace SnapshotLib::Cmd {
namespace {

// Like std::stod, under any locale.
double toDouble(const std::string& option, const std::string& text) {
  size_t length = 0;
  // Cleared first, because a successful conversion need not reset an ERANGE left by an earlier
  // call.
  errno = 0;
  const double value = platform::parseLeadingDouble(text, &length);
  if (length == 0) throw std::invalid_argument(option + ": not a number: " + text);
  if (errno == ERANGE) throw std::out_of_range(option + ": out of range: " + text);
  return value;
}

// Like std::stoi, with errors that say what was wrong.
int toInt(const std::string& option, const std::string& text) {
  try {
    // Text after the number is accepted: "8x" gives 8 and "2.5" gives 2.
    return std::stoi(text);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument(option + ": not a number: " + text);
  } catch (const std::out_of_range&) {
    throw std::out_of_range(option + ": out of range: " + text);
  }
}

void applyOption(const std::string& option, const std::string& value) {
  if (option == "-if") {
    CmdManager::inputFile = value;
  } else if (option == "-of") {
    CmdManager::outputFile = value;
  } else if (option == "-show") {
    // Can only switch the viewers on: -show=0 after -show=1 changes nothing.
    if (value == "1") CmdManager::show = true;
  } else if (option == "-pt") {
    CmdManager::projectionType = value == "2" ? 2 : 1;
  } else if (option == "-sn") {
    const int pieces = toInt(option, value);
    if (pieces > 0) CmdManager::minSegmentsNumber = pieces;
  } else if (option == "-sl") {
    const double gap = toDouble(option, value);
    // Zero is outside the range, so -sl=0 keeps the earlier value. A NaN fails both comparisons
    // and is ignored as well.
    if (gap > 0 && gap <= 1) CmdManager::maxSegmentsLength = gap;
  }
}

bool isValidScene(const std::string& path) {
  // A null result means that the document is not valid. The scene is read just for this test and
  // freed at once.
  return std::unique_ptr<Scene::Scene3D>(IO::DataReader::readSceneFile(path)) != nullptr;
}

}  // namespace

std::string CmdManager::inputFile;
std::string CmdManager::outputFile;
bool CmdManager::show = false;
int CmdManager::projectionType = 1;
int CmdManager::minSegmentsNumber = 6;
double CmdManager::maxSegmentsLength = 0;

void CmdManager::parseArgs(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const size_t sign = argument.find('=');
    // Splits at the first sign, so a path may contain others: "-if=a=b" gives "a=b". Without a
    // sign the argument is its own value, so a bare "-sn" throws as no number.
    applyOption(argument.substr(0, sign),
                sign == std::string::npos ? argument : argument.substr(sign + 1));
  }
}

void CmdManager::run() {
  if (inputFile.empty()) return;
  if (!isValidScene(inputFile)) throw std::runtime_error(inputFile + ": not a valid scene");
  if (show) View::Viewer::createSceneAndShotView(inputFile, outputFile);
}

}  // namespace SnapshotLib::Cmd
