#include "drawing/output/image_writer.h"

#include <fstream>

#include "drawing/graphic/pdf_page.h"
#include "drawing/output/canvas.h"
#include "drawing/svg/document.h"
#include "drawing/svg/shapes.h"
#include "platform/base/files.h"

namespace SnapshotLib::Images {
namespace {

using Drawing::Graphic;
using Drawing::kPdfBlack;

constexpr double kPdfExtraWidth = 30;
constexpr double kPdfExtraHeight = 20;
// librsvg refuses a document of a million elements and holds kilobytes for each, so a large shot
// reaches it in slices.
constexpr size_t kShapesPerSlice = 1000;

// Calls visit(graphic, scaleX, scaleY) in drawing order, with the factors that fit the image to the
// output.
void forEachGraphic(const Image& image, const WriteOptions& options, auto visit) {
  const double scaleX = options.getWidth() / image.getWidth();
  const double scaleY = options.getHeight() / image.getHeight();
  for (const ImageRegion* region : image.getRegions()) {
    region->forEachGraphic([&](const Graphic& graphic) { visit(graphic, scaleX, scaleY); });
  }
}

// Runs a step on the way to a file, so that its failure names that file.
auto prepare(const std::string& path, auto step) {
  try {
    return step();
  } catch (const std::runtime_error& error) {
    throw platform::writeError(path, error.what());
  }
}

void startPdfPage(const PDFWriteOptions& options) {
  plumeCreatePDF(Drawing::toPdfPath(options.getPath()).c_str(), 0);
  plumeAddPage2(options.getDPI(), options.getWidth() + kPdfExtraWidth,
                options.getHeight() + kPdfExtraHeight, 0);
  const Drawing::PdfBlock block;
  plumeVICreateBrush(kPdfBlack, 0, 0, 0, 255);
  plumeVICreatePen(kPdfBlack, 1.0, 0, 0, 0, 0, 255);
}

}  // namespace

void ImageWriter::write(Image* image, const SVGWriteOptions& options) const {
  writeSvg(*image, options, options.getPath());
}

void ImageWriter::write(Image* image, const PDFWriteOptions& options) const {
  prepare(options.getPath(), [&] { drawPdf(*image, options); });
  plumeSavePDF();
}

void ImageWriter::write(Image* image, const JPGWriteOptions& options) const {
  const std::string png = prepare(options.getPath(), [&] { return renderPng(*image, options); });
  platform::writeFile(options.getPath(), png);
}

void ImageWriter::writeSvg(const Image& image, const WriteOptions& options,
                           const std::string& path) {
  const svg::Dimensions dimensions{static_cast<double>(options.getWidth()),
                                   static_cast<double>(options.getHeight())};
  svg::Document document(path, {.dimensions = dimensions});
  forEachGraphic(image, options, [&](const Graphic& graphic, double scaleX, double scaleY) {
    document.body.push_back(graphic.toSvg(scaleX, scaleY)->toString(document.layout));
  });
  platform::streamFile(document.fileName, [&](std::ostream& file) { document.writeTo(file); });
}

void ImageWriter::drawPdf(const Image& image, const PDFWriteOptions& options) {
  startPdfPage(options);
  int penCounter = kPdfBlack;
  int brushCounter = kPdfBlack;
  int fontCounter = 0;
  forEachGraphic(image, options, [&](const Graphic& graphic, double scaleX, double scaleY) {
    graphic.toPdf(options.getHeight(), scaleX, scaleY, penCounter, brushCounter, fontCounter);
  });
}

std::string ImageWriter::renderPng(const Image& image, const JPGWriteOptions& options) {
  Utils::Canvas canvas(options.getWidth(), options.getHeight(), options.getDPI(),
                       options.getFontFilePath());
  const platform::TemporaryFolder folder;
  const std::filesystem::path svgPath = folder / "ombrix_temp_svg_file.svg";
  writeSvg(image, options, svgPath.string());

  std::ifstream file(svgPath);
  svg::forEachSlice(file, kShapesPerSlice, [&](std::string_view slice) {
    if (const auto error = canvas.paint(slice, Utils::SvgSource::Own)) {
      throw std::runtime_error(*error);
    }
  });
  return canvas.toPng();
}

}  // namespace SnapshotLib::Images
