// The primitives on the PDF page, where y grows upward.

#include "drawing/graphic/base64.h"
#include "drawing/graphic/pdf_page.h"
#include "drawing/graphic/primitives.h"
#include "drawing/graphic/raster_image.h"
#include "drawing/printable_text.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"
#include "platform/pdf/picture.h"

namespace SnapshotLib::Drawing {
namespace {

// Only font sizes are converted here; coordinates and pen weights go to the page library in
// drawing units. A font of size 4 is created at 11.34 points.
constexpr double kPointsPerUnit = 2.835;
constexpr int kNormalStyle = 0;
constexpr int kBoldStyle = 2;
// The page library does not measure text, so alignment goes by these fractions of the font size.
constexpr double kCharacterWidth = 0.6;
constexpr double kMiddleHeight = 0.4;

// The counter is raised first and then serves as the pen's number, so successive calls with one
// counter create pens under different numbers. It is a reference so that the next primitive
// carries on from where this one stopped.
void usePen(const GraphicPen& pen, int& counter) {
  const GraphicColor color = pen.getColor();
  plumeVICreatePen(++counter, pen.getWeight(), static_cast<int>(pen.getStyle()), color.r(),
                   color.g(), color.b(), color.a());
  plumeVIUsePen(counter);
}

// False when there is no brush to use.
bool useBrush(const std::optional<GraphicBrush>& brush, int& counter) {
  // Leaves the counter alone, so a missing brush uses up no number.
  if (!brush) return false;
  const GraphicColor color = brush->getColor();
  plumeVICreateBrush(++counter, color.r(), color.g(), color.b(), color.a());
  plumeVIUseBrush(counter);
  return true;
}

void useFont(const GraphicFont& font, int& counter) {
  plumeVICreateFont(++counter, 1, font.isBold() ? kBoldStyle : kNormalStyle,
                    font.getSize() * kPointsPerUnit);
  plumeVIUseFont(counter);
}

// Counts characters after widening, not the bytes of the text. For five characters, End gives 5,
// Middle gives 2 because the division is between integers, and any other anchor gives 0.
double charactersBeforeAnchor(const std::string& text, TextAnchor anchor) {
  const size_t length = platform::toWide(text).size();
  if (anchor == TextAnchor::End) return static_cast<double>(length);
  return anchor == TextAnchor::Middle ? static_cast<double>(length / 2) : 0;
}

// As a fraction of the font size.
double baselineDrop(DominantBaseline baseline) {
  if (baseline == DominantBaseline::Hanging) return 1;
  return baseline == DominantBaseline::Middle ? kMiddleHeight : 0;
}

}  // namespace

void GraphicRectangle::toPdf(int& brushCounter, int& penCounter, int&) const {
  const PdfBlock block;
  const double left = position_.x();
  const double right = left + width_;
  const double top = position_.y();
  // The position is the top-left corner and y grows upward here, so the bottom edge has the
  // smaller y: a top of 50 and a height of 20 give 30.
  const double bottom = top - height_;
  usePen(getPen(), penCounter);
  if (useBrush(getBrush(), brushCounter)) {
    plumeVIAddRectangle(left, bottom, width_, height_);
  } else {
    // The fifth point repeats the first, so that the outline returns to where it began. The array
    // holds ten numbers, hence five points.
    const double corners[] = {left, bottom, right, bottom, right, top, left, top, left, bottom};
    plumeVIAddCounturPolyline(std::size(corners) / 2, corners);
  }
}

void GraphicEllipse::toPdf(int& brushCounter, int& penCounter, int&) const {
  const PdfBlock block;
  usePen(getPen(), penCounter);
  if (useBrush(getBrush(), brushCounter)) {
    plumeVIAddEllipse(position_.x(), position_.y(), width_, height_, 0);
  } else {
    plumeVIAddArc(position_.x(), position_.y(), width_ / 2, 0, 180);
    plumeVIAddArc(position_.x(), position_.y(), width_ / 2, 0, -180);
  }
}

void GraphicCurve::toPdf(int&, int& penCounter, int&) const {
  // Returns before a pen is made, so a curve too short to draw leaves the counter unchanged.
  if (pointCount() < 2) return;
  const PdfBlock block;
  usePen(getPen(), penCounter);
  plumeVIAddPolyline(pointCount(), coordinates());
}

void GraphicPolygon::toPdf(int& brushCounter, int& penCounter, int&) const {
  // Two points enclose no area. As with the curve, no pen or brush number is used up.
  if (pointCount() < 3) return;
  const PdfBlock block;
  usePen(getPen(), penCounter);
  if (useBrush(getBrush(), brushCounter)) {
    plumeVIAddPolygon(pointCount(), coordinates());
  } else {
    plumeVIAddCounturPolyline(pointCount(), coordinates());
  }
}

void GraphicText::toPdf(int& brushCounter, int&, int& fontCounter) const {
  const PdfBlock block;
  useFont(font_, fontCounter);
  // Text always needs a brush: without one of its own it takes the black one, which has a fixed
  // number and leaves the counter as it was.
  if (!useBrush(getBrush(), brushCounter)) plumeVIUseBrush(kPdfBlack);

  const double size = font_.getSize();
  // Shifts the start of the text left by its estimated width before the anchor. At size 10, five
  // characters anchored at the end move it by 5 * 10 * 0.6 = 30 units, and anchored in the middle
  // by 2 * 10 * 0.6 = 12.
  const double x = position_.x() - charactersBeforeAnchor(text_, anchor_) * size * kCharacterWidth;
  // Subtracting lowers the text, since y grows upward. At size 10 a hanging baseline drops by 10
  // units and a middle one by 4.
  const double y = position_.y() - size * baselineDrop(baseline_);
  plumeVIAddText(x, y, 0, platform::toUtf16(printableText(text_)).c_str(), -1, -1);
}

// The page library takes pictures from files alone.
void GraphicRasterImage::toPdf(int&, int&, int&) const {
  const std::string bytes = base64Decode(data_);
  const platform::TemporaryFolder folder;
  std::filesystem::path file = folder / "snapshot_lib_temp_raster_image.png";
  // The extension follows the contents, not a stored name: whatever lacks the PNG signature is
  // written as .jpg.
  if (!bytes.starts_with(platform::kPngSignature)) file.replace_extension(".jpg");
  platform::writeFile(file, bytes);
  // The file must be written by now, because the library is handed only its path. Taking the
  // height from y turns the top-left corner into the bottom-left one.
  plumeAddRasterImg(position_.x(), position_.y() - height_, toPdfPath(file.string()).c_str(),
                    width_, height_);
}

}  // namespace SnapshotLib::Drawing
