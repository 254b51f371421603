#include "revit/addin/support/main_cfg.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "config/cfg_parser.h"
#include "config/json/exception.h"
#include "platform/base/files.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/support/units.h"

namespace Vantel::Revit::Wendrel {
namespace {

namespace fs = std::filesystem;
using VantelPlugins::Utils::Units;

constexpr double kDefaultOffsetMillimeters = 0.001;
constexpr double kLargestOffsetMillimeters = 1e9;

std::unique_ptr<JSON5Section> commonSection(CfgParser& parser, const fs::path& file) {
  try {
    return std::unique_ptr<JSON5Section>(parser.Section(L"Common", false, false, L""));
  } catch (const json::exception&) {
    throw std::runtime_error(file.string() + ": \"Common\" must be an object");
  }
}

}  // namespace

void MainCfg::Init() {
  initFolders();
  readSettings();
}

void MainCfg::setDefaultFontFilepath(std::string path) {
  // Placing a point during a run sets the same path again, while the worker may be reading it.
  if (path != defaultFontFilepath_) defaultFontFilepath_ = std::move(path);
}

void MainCfg::initFolders() {
  const fs::path folder = Lumivar::addInFolder();
  assemblyFolder_ = folder;
  logFolder_ = folder / "Log";
  fontsFolder_ = folder / "Fonts";
  setDefaultFontFilepath(fs::path(fontsFolder_) / "default.ttf");

  // An add-in in a folder that cannot be written works without a log.
  std::error_code ignored;
  fs::create_directory(logFolder_, ignored);
}

void MainCfg::readSettings() {
  shotpointOffset_ = Units::ToInternalFromMillimeters(kDefaultOffsetMillimeters);
  faceAngle_ = 0;

  const fs::path file = fs::path(assemblyFolder_) / "cfg.txt";
  if (!Lumivar::isFile(file)) return;
  const std::wstring widePath = platform::toWidePath(file);
  CfgParser parser(widePath.c_str(), L"EN");
  const auto common = commonSection(parser, file);
  const double offset = common->ParamDouble(L"rShotpointOffset", 0.0, L"", false);
  const double angle = common->ParamDouble(L"rFaceAngle", 0.0, L"", false);
  // A value with which no point could be placed counts as 0. NaN fails both comparisons.
  shotpointOffset_ =
      std::abs(offset) <= kLargestOffsetMillimeters ? Units::ToInternalFromMillimeters(offset) : 0;
  faceAngle_ = angle > 0 ? angle : 0;
}

}  // namespace Vantel::Revit::Wendrel
