#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "revit/addin/support/pictures.h"
#include "revit/addin/support/sun_map_settings.h"

namespace SnapshotLib::Drawing {
class Graphic;
}

namespace Vantel::Revit::Wendrel {

enum ImageWriteFormat : int { WENDREL_IF_SVG, WENDREL_IF_PDF, WENDREL_IF_JPG, WENDREL_IF_ICO };

// Composes the page and the thumbnail of a shot, and writes their files. It holds the settings of
// one run, and is handed one shot after another.
class ShotCreator {
 public:
  using SunMapSettings = Kestrin::Revit::Wendrel::SunMapSettings;

  // A display style of the view.
  int getShotStyle() const { return shotStyle_; }
  void setShotStyle(int value) { shotStyle_ = value; }
  // Which files are written. ".jpg" holds PNG data.
  bool getSVG() const { return svg_; }
  void setSVG(bool value) { svg_ = value; }
  bool getPDF() const { return pdf_; }
  void setPDF(bool value) { pdf_ = value; }
  bool getJPG() const { return jpg_; }
  void setJPG(bool value) { jpg_ = value; }
  // Reflecting by an axis negates the other coordinate.
  bool getReflectX() const { return reflectX_; }
  void setReflectX(bool value) { reflectX_ = value; }
  bool getReflectY() const { return reflectY_; }
  void setReflectY(bool value) { reflectY_ = value; }
  // Whether the title block is filled in.
  bool getCreateLayout() const { return createLayout_; }
  void setCreateLayout(bool value) { createLayout_ = value; }
  // The picture behind the shot.
  const std::string& getContextFilepath() const { return contextFilepath_; }
  void setContextFilepath(std::string value) { contextFilepath_ = std::move(value); }
  const std::string& getDocumentTitle() const { return documentTitle_; }
  void setDocumentTitle(std::string value) { documentTitle_ = std::move(value); }
  const std::string& getViewTitle() const { return viewTitle_; }
  void setViewTitle(std::string value) { viewTitle_ = std::move(value); }
  const std::string& getOutputFolder() const { return outputFolder_; }
  void setOutputFolder(std::string value) { outputFolder_ = std::move(value); }
  // Without an extension.
  const std::string& getOutputFilename() const { return outputFilename_; }
  void setOutputFilename(std::string value) { outputFilename_ = std::move(value); }
  // Without these the page has no chart.
  const std::optional<SunMapSettings>& getSunMap() const { return sunMap_; }
  void setSunMap(std::optional<SunMapSettings> value) {
    sunMap_ = std::move(value);
    chart_.reset();
  }

  // A SnapshotLib::Shot::Shot2d, which stays the caller's. Nothing reads the additional one.
  void setMainShot(void* shot) { mainShot_ = shot; }
  void setAdditionalShot(void* shot) { additionalShot_ = shot; }

  // Writes ".ico", ".svg", ".jpg" and ".pdf" in this order, or nothing when all formats are off.
  // A file that cannot be written throws; those before it stay.
  void write();
  // The paths written since the last `write` began.
  const std::vector<std::string>& getWrittenFiles() const { return writtenFiles_; }
  // Which picture the last page had to do without, or what it lacked, and why.
  const std::optional<std::string>& getOmission() const { return omission_; }

  // A new SnapshotLib::Images::ShotImage for the caller, or null without a main shot.
  void* createShotImage();
  void* createIcoImage() const;
  void writeImage(void* image, ImageWriteFormat format);

 private:
  int shotStyle_ = 1;
  bool svg_ = false;
  bool pdf_ = false;
  bool jpg_ = false;
  bool reflectX_ = false;
  bool reflectY_ = false;
  bool createLayout_ = false;
  std::string contextFilepath_;
  std::string documentTitle_;
  std::string viewTitle_;
  std::string outputFolder_;
  std::string outputFilename_;
  std::optional<SunMapSettings> sunMap_;
  // Drawn once for the settings; each page takes a copy, since writing it changes its primitives.
  std::shared_ptr<const SnapshotLib::Drawing::Graphic> chart_;
  void* mainShot_ = nullptr;
  void* additionalShot_ = nullptr;
  std::vector<std::string> writtenFiles_;
  std::optional<std::string> omission_;
  // For the length of the run, so that a bad picture costs its time once.
  Lumivar::RefusedPictures refusedPictures_;
};

}  // namespace Vantel::Revit::Wendrel
