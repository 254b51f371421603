/*
 * Builds the graphics that accompany a shot: the picture behind it, the sun chart, the title block
 * and the border of the thumbnail. A context picture goes through `load`, which reads and checks
 * it, and comes back either as an image or as an empty graphic with a sentence that gives the
 * reason. The title block turns the settings into lines of text, cuts each to a bounded length and
 * sets them at growing y. What is remembered between calls is the record of refused pictures,
 * which the caller owns and passes in.
 */
#include "revit/addin/shot/page_graphics.h"

#include <filesystem>

#include "drawing/chart/sunmap_graphic_builder.h"
#include "drawing/graphic/make.h"
#include "drawing/output/svg_utils.h"
#include "platform/base/files.h"
#include "platform/base/local_time.h"
#include "platform/base/number_text.h"
#include "platform/base/text.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/support/main_cfg.h"
#include "revit/addin/support/pictures.h"
#include "revit/addin/texts/string_constants.h"

namespace Vantel::Revit::Wendrel {
namespace {

namespace fs = std::filesystem;
using namespace SnapshotLib::Drawing;
using Texts = StringConstants;

constexpr double kContextDpi = 96;
constexpr double kTitleFontSize = 15;
constexpr double kBodyFontSize = 10;
// In characters. Even the narrowest, at a fifth of the font size, have left the page by then.
constexpr int kLongestLine = 300;

// Gives the reason when the file holds no picture that every kind of page can show, and adds what
// an SVG picture names but lacks to `leftOut`. `lasting` is false when the reason is not the
// picture's own.
std::optional<std::string> load(GraphicRasterImage& picture, const std::string& path,
                                std::vector<std::string>& leftOut, bool& lasting) {
  // The system would take what comes before it for the path.
  if (path.find('\0') != std::string::npos) return "a path with a NUL names no file";
  // The extension is compared in lower case, so "plan.SVG" counts as an SVG here too. From then on
  // `file.isSvg` chooses the branch.
  const Lumivar::PictureFile file =
      Lumivar::readPictureFile(path, Lumivar::lowerCaseExtension(path) == ".svg");
  if (file.defect) return file.defect;
  // A raster picture is checked after its bytes are loaded. `lasting` is not touched on this
  // branch, so the caller's initial value stands.
  if (!file.isSvg) {
    picture.loadFromBytes(file.bytes);
    return picture.findDefect();
  }
  auto rendering =
      SnapshotLib::Utils::SvgUtils::render(path, MainCfg::Instance().getDefaultFontFilepath(),
                                           picture.getWidth(), picture.getHeight(), kContextDpi);
  // The PNG is loaded even when the rendering reports a defect, since the caller then drops the
  // whole picture. `leftOut` and `lasting` must be set before the return, because the caller reads
  // them right after it.
  picture.loadFromBytes({rendering.png.begin(), rendering.png.end()});
  leftOut = std::move(rendering.leftOut);
  lasting = rendering.defectIsTheSources;
  return rendering.defect;
}

// A NUL is written as "\0", and a long path is cut as the names in a picture's reasons are.
std::string readable(std::string path) {
  path = platform::shownPath(path);
  // The search goes on behind the two characters just written. A NUL at position 1 becomes a
  // backslash at 1 and a zero at 2, and the next search starts at 3.
  for (size_t at = 0; (at = path.find('\0', at)) != std::string::npos; at += 2) {
    path.replace(at, 1, "\\0");
  }
  return path;
}

std::string joined(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : separator) + line;
  return text;
}

// Counts code points and not bytes, so that the cut never falls inside a character. A line of 400
// two-byte characters keeps 300 of them, which is 600 bytes; a shorter line comes back whole.
std::string cutToPage(const std::string& line) {
  size_t end = 0;
  for (int count = 0; count < kLongestLine && end < line.size(); ++count) {
    platform::nextCodePoint(line, end);
  }
  return line.substr(0, end);
}

std::string labelled(const std::string& label, const std::string& value) {
  return label + ": " + value;
}

std::string degreesText(double degrees) { return platform::formatTrimmed(degrees, 5); }

// The type is the index into the names, so 0, 1 and 2 give true, average and local time, and their
// order must not change. Any other value gives an empty text, which `bodyLines` still adds as a
// line of its own.
std::string timeTypeLine(int sunTimeType) {
  const std::string names[] = {Texts::MANAGE_PANEL_SOLAR_MAP_TIME_TYPE_VALUE_TRUE,
                               Texts::MANAGE_PANEL_SOLAR_MAP_TIME_TYPE_VALUE_AVERAGE,
                               Texts::MANAGE_PANEL_SOLAR_MAP_TIME_TYPE_VALUE_LOCAL};
  if (sunTimeType < 0 || sunTimeType >= std::ssize(names)) return {};
  return labelled(Texts::MANAGE_PANEL_SOLAR_MAP_TIME_TYPE_PROPERTY_NAME, names[sunTimeType]);
}

std::string coordinatesLine(const ShotCreator::SunMapSettings& sunMap) {
  return labelled(Texts::MANAGE_PANEL_SOLAR_MAP_LATITUDE_PROPERTY_NAME,
                  degreesText(sunMap.Latitude)) +
         ' ' +
         labelled(Texts::MANAGE_PANEL_SOLAR_MAP_LONGITUDE_PROPERTY_NAME,
                  degreesText(sunMap.Longitude));
}

// Gives four lines, or seven when there are sun map settings. `makeTitleGraphic` draws them in
// this order.
std::vector<std::string> bodyLines(const ShotCreator& settings) {
  std::vector<std::string> lines{
      labelled(Texts::CREATED_BY_PROPERTY_NAME, Texts::APPLICATION_NAME),
      labelled(Texts::CREATION_TIME_PROPERTY_NAME, platform::formatLocalTime("%x %X")),
      labelled(Texts::PROJECT_PROPERTY_NAME, settings.getDocumentTitle()),
      labelled(Texts::VIEW_PROPERTY_NAME, settings.getViewTitle())};
  if (const auto& sunMap = settings.getSunMap()) {
    lines.push_back(timeTypeLine(sunMap->SunTimeType));
    lines.push_back(labelled(Texts::LOCATION_PROPERTY_NAME, sunMap->Location));
    lines.push_back(coordinatesLine(*sunMap));
  }
  return lines;
}

// `y` is the middle of the line and not its baseline.
void addTitleLine(Graphic& graphic, const std::string& text, double y, double fontSize, bool bold) {
  GraphicFont font = makeFont(fontSize);
  font.setFontFamily("arial");
  font.setBold(bold);
  graphic.addText(
      makeText(cutToPage(text), {5, y}, font, TextAnchor::Start, DominantBaseline::Middle));
}

}  // namespace

ContextGraphic makeContextGraphic(const std::string& path, double size,
                                  Lumivar::RefusedPictures& refused) {
  ContextGraphic context;
  if (path.empty()) return context;
  const auto picture = std::make_shared<GraphicRasterImage>(GraphicPoint(), size, size);
  std::vector<std::string> leftOut;
  const std::string named = "The context picture " + readable(path);
  bool lasting = true;
  // `load` runs only if the path has not been refused before, so a known bad picture is not read
  // again. `lasting` then stays true and the entry is kept.
  if (const auto defect =
          refused.check(path, [&] { return load(*picture, path, leftOut, lasting); })) {
    // The check has recorded the refusal by now. A reason that is not the picture's own may be
    // gone at the next page, so the path is taken out again and gets another try.
    if (!lasting) refused.forget(path);
    context.omission = named + " is left out: " + *defect;
    return context;
  }
  context.graphic.addImage(picture);
  // Missing parts do not stop an SVG: the image is in the graphic and the omission is set as well.
  if (!leftOut.empty()) context.omission = named + " is drawn without " + joined(leftOut, "; ");
  return context;
}

Graphic makeChartGraphic(const ShotCreator::SunMapSettings& sunMap, double size) {
  SunmapGraphicBuilder builder;
  builder.northLabel = Texts::NORTH_LABEL;
  builder.southLabel = Texts::SOUTH_LABEL;
  builder.westLabel = Texts::WEST_LABEL;
  builder.eastLabel = Texts::EAST_LABEL;
  builder.setSunTimeType(static_cast<SunTimeType>(sunMap.SunTimeType));
  builder.setLatitude(sunMap.Latitude);
  builder.setLongitude(sunMap.Longitude);
  builder.setDates(sunMap.Dates);
  return builder.build(size);
}

// The title is centred at y = 25 and the first body line at 45. Each further line lies 10 lower,
// so seven lines end at 105, just inside the title height of 110 that the page is given. Another
// line would need more height there.
Graphic makeTitleGraphic(const ShotCreator& settings) {
  Graphic graphic;
  double y = kTitleFontSize + 10;
  addTitleLine(graphic, Texts::SPHERICAL_SHOT_IMAGE_HALVANE_PROPERTY_NAME, y, kTitleFontSize, true);
  y += 2 * kBodyFontSize;
  for (const std::string& line : bodyLines(settings)) {
    addTitleLine(graphic, line, y, kBodyFontSize, false);
    y += kBodyFontSize;
  }
  return graphic;
}

Graphic makeThumbnailBorder(double size) {
  Graphic graphic;
  graphic.addRect(makeSquare({}, size, GraphicPen(1.0, {128, 128, 128, 255})));
  return graphic;
}

}  // namespace Vantel::Revit::Wendrel
