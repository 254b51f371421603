/*
 * Composes the page and the thumbnail from the main shot and writes them in the chosen formats.
 * `write` starts by clearing the results of the previous shot, then makes each image, which
 * `writeImage` saves and records. Images travel as untyped pointers through the public methods,
 * and `own` gives them back their type and an owner.
 */
#include "revit/addin/shot/shot_creator.h"

#include <filesystem>

#include "drawing/image/shot_image.h"
#include "drawing/output/image_writer.h"
#include "revit/addin/shot/page_graphics.h"
#include "revit/addin/support/main_cfg.h"

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib::Images;
using SnapshotLib::Drawing::Graphic;

constexpr ShotImageOptions kPage{.titleHeight = 110, .shotSize = 500, .margin = 10};
constexpr ShotImageOptions kThumbnail{.shotSize = 200};
constexpr auto kOverlay = ShotRegionPredefinedGraphic::CrossOutlineGuides;

std::unique_ptr<ShotImage> own(void* image) {
  return std::unique_ptr<ShotImage>(static_cast<ShotImage*>(image));
}

JPGWriteOptions rasterOptions() {
  JPGWriteOptions options;
  const std::string& font = MainCfg::Instance().getDefaultFontFilepath();
  // The overload with an error code does not throw when the path cannot be examined. The options
  // then simply keep their own font setting.
  if (std::error_code ignored; std::filesystem::exists(font, ignored))
    options.setFontFilePath(font);
  return options;
}

}  // namespace

void ShotCreator::write() {
  writtenFiles_.clear();
  omission_.reset();
  if (!svg_ && !jpg_ && !pdf_) return;
  // The thumbnail is gone before the page is made, since each holds a drawing of the whole shot.
  writeImage(own(createIcoImage()).get(), WENDREL_IF_ICO);
  // Null without a main shot, in which case `writeImage` does nothing and no file is recorded.
  const auto page = own(createShotImage());
  if (svg_) writeImage(page.get(), WENDREL_IF_SVG);
  if (jpg_) writeImage(page.get(), WENDREL_IF_JPG);
  // Last, because it leaves the page upside down.
  if (pdf_) writeImage(page.get(), WENDREL_IF_PDF);
}

void* ShotCreator::createShotImage() {
  if (!mainShot_) return nullptr;
  // Held by a smart pointer until it is complete, so an exception while composing frees it. Only
  // `release` hands it to the caller.
  auto page = std::make_unique<ShotImage>(kPage, mainShot_, kOverlay);
  page->createTitleRegion();
  ImageRegion& shot = *page->getShotRegion();
  const ContextGraphic context =
      makeContextGraphic(contextFilepath_, kPage.shotSize, refusedPictures_);
  shot.insertBackgroundGraphic(context.graphic);
  omission_ = context.omission;
  if (sunMap_) {
    // The chart is made at the first page that needs it and lasts until `setSunMap` discards it.
    if (!chart_) {
      chart_ = std::make_shared<const Graphic>(makeChartGraphic(*sunMap_, kPage.shotSize));
    }
    shot.insertForegroundGraphic(chart_->copy());
  }
  if (createLayout_) page->getTitleRegion()->insertBackgroundGraphic(makeTitleGraphic(*this));
  page->build(true);
  return page.release();
}

void* ShotCreator::createIcoImage() const {
  if (!mainShot_) return nullptr;
  auto thumbnail = std::make_unique<ShotImage>(kThumbnail, mainShot_, kOverlay);
  thumbnail->getShotRegion()->insertBackgroundGraphic(makeThumbnailBorder(kThumbnail.shotSize));
  thumbnail->build(true);
  return thumbnail.release();
}

void ShotCreator::writeImage(void* image, ImageWriteFormat format) {
  if (!image) return;
  const auto writeWith = [&](auto options, const char* extension) {
    auto* shotImage = static_cast<ShotImage*>(image);
    options.setWidth(static_cast<int>(shotImage->getWidth()));
    options.setHeight(static_cast<int>(shotImage->getHeight()));
    options.setPath(
        (std::filesystem::path(outputFolder_) / (outputFilename_ + extension)).string());
    ImageWriter().write(shotImage, options);
    // Recorded after the write, so a file whose writing threw is not listed.
    writtenFiles_.push_back(options.getPath());
  };
  switch (format) {
    case WENDREL_IF_SVG:
      return writeWith(SVGWriteOptions(), ".svg");
    case WENDREL_IF_PDF:
      return writeWith(PDFWriteOptions(), ".pdf");
    case WENDREL_IF_JPG:
      return writeWith(rasterOptions(), ".jpg");
    case WENDREL_IF_ICO:
      return writeWith(rasterOptions(), ".ico");
  }
}

}  // namespace Vantel::Revit::Wendrel
