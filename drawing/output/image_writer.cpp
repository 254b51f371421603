/*
 * Draws one image to an SVG, PDF or PNG file. All three ways walk the regions' graphics through
 * the same loop, in the same order and with the same scale factors, and differ in what each
 * graphic is asked for: SVG text, PDF calls or painting on a canvas. SVG and PNG output is
 * gathered in memory before the file is written, whereas PDF drawing goes to a document that plume
 * itself holds between calls.
 */
#include "drawing/output/image_writer.h"

#include "drawing/graphic/pdf_page.h"
#include "drawing/output/canvas_painter.h"
#include "drawing/svg/document.h"
#include "drawing/svg/shapes.h"
#include "platform/base/files.h"

namespace SnapshotLib::Images {
namespace {

using Drawing::Graphic;
using Drawing::kPdfBlack;

constexpr double kPdfExtraWidth = 30;
constexpr double kPdfExtraHeight = 20;

// Calls visit(graphic, scaleX, scaleY) in drawing order, with the factors that fit the image to the
// output.
void forEachGraphic(const Image& image, const WriteOptions& options, auto visit) {
  // Each axis has its own factor: an image of 200 x 100 written at 800 x 300 gets 4 and 3, so it
  // is stretched to fill the output.
  const double scaleX = options.getWidth() / image.getWidth();
  const double scaleY = options.getHeight() / image.getHeight();
  for (const ImageRegion* region : image.getRegions()) {
    region->forEachGraphic([&](const Graphic& graphic) { visit(graphic, scaleX, scaleY); });
  }
}

svg::Layout layoutOf(const WriteOptions& options) {
  return {.dimensions = {static_cast<double>(options.getWidth()),
                         static_cast<double>(options.getHeight())}};
}

// Runs a step on the way to a file, so that its failure names that file.
auto prepare(const std::string& path, auto step) {
  try {
    return step();
  } catch (const std::runtime_error& error) {
    // Other exceptions, such as std::bad_alloc from the canvas, pass through without the path.
    throw platform::writeError(path, error.what());
  }
}

void startPdfPage(const PDFWriteOptions& options) {
  plumeCreatePDF(Drawing::toPdfPath(options.getPath()).c_str(), 0);
  // An 800 x 600 output gets a page of 830 x 620, but drawPdf hands the graphics the height
  // without the extra.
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
  // Reached only when every graphic was drawn, since prepare rethrows.
  plumeSavePDF();
}

void ImageWriter::write(Image* image, const JPGWriteOptions& options) const {
  const std::string png = prepare(options.getPath(), [&] { return renderPng(*image, options); });
  platform::writeFile(options.getPath(), png);
}

void ImageWriter::writeSvg(const Image& image, const WriteOptions& options,
                           const std::string& path) {
  svg::Document document(path, layoutOf(options));
  forEachGraphic(image, options, [&](const Graphic& graphic, double scaleX, double scaleY) {
    document.body.push_back(graphic.toSvg(scaleX, scaleY)->toString(document.layout));
  });
  platform::streamFile(document.fileName, [&](std::ostream& file) { document.writeTo(file); });
}

void ImageWriter::drawPdf(const Image& image, const PDFWriteOptions& options) {
  startPdfPage(options);
  // One set of counters serves the whole page. Pens and brushes start at the number startPdfPage
  // has just given to black.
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
  const svg::Layout layout = layoutOf(options);
  Utils::CanvasPainter painter(canvas, layout);
  forEachGraphic(image, options, [&](const Graphic& graphic, double scaleX, double scaleY) {
    graphic.paint(scaleX, scaleY, layout, painter);
  });
  // The painter holds back markup to paint it in batches, so without this call the last batch
  // would be missing from the PNG.
  painter.finish();
  return canvas.toPng();
}

}  // namespace SnapshotLib::Images
