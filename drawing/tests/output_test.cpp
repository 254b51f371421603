/*
 * Writes drawings as SVG, PNG and PDF and checks the pixels, texts and files that result, then
 * puts the SVG renderer to work on foreign, damaged and oversized input. Page tests fill the
 * fixture's graphic, write it through ImageWriter and probe the outcome as a Bitmap. Renderer
 * tests look at what SvgUtils::render returns: a defect that refuses the whole SVG, whether the
 * source is to blame for it, and what was left out of a picture that was drawn. Where a test
 * lowers its own memory or thread limit or measures the renderer's peak, a death-test child
 * process does it, so nothing carries over.
 */
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <zlib.h>

#include <csignal>
#include <functional>
#include <future>
#include <sstream>
#include <thread>

#include "drawing/graphic/base64.h"
#include "drawing/graphic/make.h"
#include "drawing/output/canvas.h"
#include "drawing/output/image_writer.h"
#include "drawing/output/svg_utils.h"
#include "drawing/tests/gzip_file.h"
#include "drawing/tests/jpeg_file.h"
#include "drawing/tests/sample_shot.h"
#include "drawing/tests/support.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"
#include "platform/base/tests/support.h"
#include "platform/pdf/handles.h"

namespace SnapshotLib::test {
namespace {

namespace fs = std::filesystem;
using namespace Drawing;
using namespace Images;
using testing::HasSubstr;
using Utils::SvgUtils;
using Rgba = std::array<int, 4>;

const fs::path kFonts = "/usr/share/fonts/truetype/dejavu";
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Allows a difference of 3 in each element, which covers rounding in colours and antialiased
// borders in ink boxes alike. The two ranges must have the same length.
MATCHER_P(Near, expected, "") {
  return std::ranges::equal(arg, expected, [](int a, int b) { return std::abs(a - b) <= 3; });
}

// A decoded picture as four bytes per pixel, row by row from the top. The defaulted comparison
// takes in the size as well as the bytes, so two pictures are equal only when they agree exactly.
class Bitmap {
 public:
  explicit Bitmap(const fs::path& file) {
    // The last argument makes stb return four channels even for a file without alpha, which the
    // arithmetic in at relies on. stb goes by the content and not by the name, so a PNG called
    // page.jpg loads too.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, nullptr, 4);
    if (!pixels) throw std::runtime_error("No picture in " + file.string());
    bytes_.assign(pixels, pixels + 4 * width * height);
    stbi_image_free(pixels);
  }

  bool operator==(const Bitmap&) const = default;

  Rgba at(int x, int y) const {
    // The check is on the whole buffer alone: x must be below the width, or the pixel comes from a
    // later row.
    const unsigned char* pixel = &bytes_.at(4 * (y * width + x));
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
  }

  // Left, top, right and bottom of all that is dark.
  std::array<int, 4> inkBox() const {
    // The box starts inside out, so the first dark pixel sets all four sides, and a page without
    // ink gives width, height, 0, 0. Right and bottom lie just past the ink: a lone pixel at 3,4
    // gives 3,4,4,5.
    std::array box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Ink is at least half opaque and has a red channel of at most 128, so clear and white
        // pixels are both passed over.
        if (at(x, y)[3] < 128 || at(x, y)[0] > 128) continue;
        // Rows are visited downwards, so the latest dark row is the lowest and needs no maximum.
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), y + 1};
      }
    }
    return box;
  }

  int width = 0;
  int height = 0;

 private:
  std::vector<unsigned char> bytes_;
};

// The callback through which stb hands over a file in pieces; `file` must point to a std::string,
// which grows by each piece.
void collectBytes(void* file, void* bytes, int count) {
  static_cast<std::string*>(file)->append(static_cast<const char*>(bytes), count);
}

// A picture twice as wide as high: red above, blue below.
std::string flagPicture(bool asJpeg) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 32;
  std::vector<unsigned char> rgb(3 * kWidth * kHeight);
  // Sets one channel per pixel, the first in the upper half and the third in the lower. The buffer
  // has 6144 bytes, so the colour changes at 3072, where row 16 starts.
  for (size_t i = 0; i < rgb.size(); i += 3) rgb[i + (i < rgb.size() / 2 ? 0 : 2)] = 255;
  std::string file;
  if (asJpeg) {
    stbi_write_jpg_to_func(collectBytes, &file, kWidth, kHeight, 3, rgb.data(), 100);
  } else {
    stbi_write_png_to_func(collectBytes, &file, kWidth, kHeight, 3, rgb.data(), 0);
  }
  return file;
}

// Red, with the inks inverted as CMYK files have them.
std::string cmykJpeg(J_COLOR_SPACE storedAs, bool arithmeticCoded = false) {
  // With the inks inverted, 255 means none and 0 means full: no cyan, full magenta and yellow, and
  // no black make red.
  return jpegOf({255, 0, 0, 255}, JCS_CMYK, 1, [&](jpeg_compress_struct& jpeg) {
    // This changes how the file stores its colours while the input stays CMYK, so for JCS_YCCK
    // libjpeg converts. It must follow jpeg_set_defaults, which jpegOf calls first and which
    // chooses a colour space itself.
    jpeg_set_colorspace(&jpeg, storedAs);
    jpeg.arith_code = arithmeticCoded;
  });
}

// The picture with a header that states `side` x `side` pixels, for pixels that it does not hold.
std::string statingSide(std::string picture, unsigned side) {
  // Writes a number with its highest byte first, as PNG and JPEG store them, by filling the field
  // from its end. In two bytes, 65500 becomes FF DC.
  const auto put = [&](size_t at, int length, unsigned number) {
    for (int i = length - 1; i >= 0; --i, number >>= 8) picture[at + i] = static_cast<char>(number);
  };
  if (picture.starts_with("\xFF\xD8")) {
    // Finds the frame header of a baseline JPEG. After its marker come two bytes of length and one
    // of precision, so the height starts at 5 and the width at 7.
    const size_t frame = picture.find("\xFF\xC0");
    put(frame + 5, 2, side);
    put(frame + 7, 2, side);
    return picture;
  }
  constexpr size_t kHeader = 12, kWidth = 16, kHeight = 20, kChecksum = 29;  // IHDR
  put(kWidth, 4, side);
  put(kHeight, 4, side);
  // The checksum covers the chunk's type and its 13 bytes of data, 17 in all. Without a new one, a
  // reader would refuse the header as damaged before it came to judge the size.
  put(kChecksum, 4, crc32(0, reinterpret_cast<const Bytef*>(&picture[kHeader]), 17));
  return picture;
}

// A BMP file that states `side` x `side` pixels of 24 bits and holds one.
std::string bmpStating(unsigned side) {
  std::string file;
  // BMP stores the lowest byte first, so 30000 in four bytes becomes 30 75 00 00.
  const auto put = [&](unsigned number, int length) {
    for (int i = 0; i < length; ++i, number >>= 8) file += static_cast<char>(number);
  };
  constexpr unsigned kHeaders = 14 + 40;
  file += "BM";
  // After the two letters come the file header's size, reserved field and pixel offset, then the
  // 40-byte header with width, height, one plane and 24 bits. The last entry writes its remaining
  // 24 bytes as zeros.
  for (const auto& [number, length] : {std::pair{kHeaders + 4, 4},
                                       {0, 4},
                                       {kHeaders, 4},
                                       {40, 4},
                                       {side, 4},
                                       {side, 4},
                                       {1, 2},
                                       {24, 2},
                                       {0, 24}}) {
    put(number, length);
  }
  return file + "\xFF\0\0\0";
}

// An SVG of `length` bytes, red all over.
std::string spaciousSvg(size_t length) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                    R"(<rect id="r" width="20" height="10" fill="red"/>)";
  // Spaces before the closing tag bring the document to exactly `length` bytes, so tests can stand
  // on either side of a bound. The length must be at least that of the markup, as the subtraction
  // below is unsigned.
  const std::string_view tail = "</svg>";
  return svg + std::string(length - svg.size() - tail.size(), ' ') + std::string(tail);
}

constexpr size_t kLargestPictureBytes = Utils::kLargestPictureMebibytes << 20;

// Writes `graphic` as an image of 100 x 100, and sees to it that no temporary file is left.
class Output : public testing::Test {
 protected:
  // The members are set up before this body runs, so `temporary` exists by now, while `folder` was
  // made under the former TMPDIR.
  Output() { setenv("TMPDIR", temporary.path().c_str(), 1); }
  // The folders are still there, as members are destroyed after this body. Leftovers in
  // `temporary` fail the test that made them, and TMPDIR goes back to the place where `folder` was
  // made.
  ~Output() override {
    EXPECT_TRUE(fs::is_empty(temporary.path()));
    setenv("TMPDIR", folder.path().parent_path().c_str(), 1);
  }

  // The type of the options chooses the format, not the name's extension. Writing scales the
  // primitives that `graphic` shares with the region, so a second write of another size starts
  // from what the first one left.
  template <class Options>
  fs::path write(const fs::path& name, Options options = {}) {
    ImageRegion region;
    region.insertForegroundGraphic(graphic);
    Image image;
    image.insertRegion({0, 0}, &region);
    options.setPath(folder / name);
    ImageWriter().write(&image, options);
    return folder / name;
  }

  std::string svg() { return platform::readFile(write<SVGWriteOptions>("page.svg")).value(); }
  // What these options write is a PNG in spite of the file's name; AllFormatsPaintTheSamePlaces
  // checks its signature.
  Bitmap png(const JPGWriteOptions& options = {}) { return Bitmap(write("page.jpg", options)); }

  // The drawing's part of the page, a pixel to a millimetre, on white.
  Bitmap pdf() {
    write<PDFWriteOptions>("page.pdf");
    // The page is 130 x 120 mm and becomes as many pixels. Cutting off the 20 rows above the
    // drawing makes a position in it the same as in the PNG, with 30 spare columns on the right.
    run("pdftoppm -png -singlefile -scale-to-x 130 -scale-to-y 120 -y 20 -H 100 page.pdf pdf");
    return Bitmap(folder / "pdf.png");
  }

  std::string run(const std::string& command) {
    // Both output streams go into one file, which the next command overwrites. A command that
    // fails is reported here, but its output is still returned.
    const std::string line = "cd '" + folder.path().string() + "' && " + command + " >said 2>&1";
    EXPECT_EQ(std::system(line.c_str()), 0) << command;
    return platform::readFile(folder / "said").value();
  }

  Bitmap rasterize(const std::string& source) {
    platform::writeFile(folder / "in.svg", source);
    // The fraction of 100.9 is dropped: the page comes out 100 pixels wide, as
    // AForeignSvgIsFittedAndReadsNoOtherFile checks.
    SvgUtils::SvgToRaster(folder / "in.svg", folder / "out.png", "", 100.9, 100, 96);
    return Bitmap(folder / "out.png");
  }

  void addSquare(const GraphicPoint& topLeft, double side, const GraphicColor& fill) {
    graphic.addRect(std::make_shared<GraphicRectangle>(topLeft, side, side, makeBrush(fill)));
  }

  void addPicture(const std::string& bytes) {
    // The box is square, from 10,0 to 90,80. flagPicture is twice as wide as high, so fitted and
    // centred it covers y from 20 to 60, red down to 40 and blue below.
    const auto picture = std::make_shared<GraphicRasterImage>(GraphicPoint(10, 0), 80, 80);
    picture->loadFromBytes({bytes.begin(), bytes.end()});
    graphic.addImage(picture);
  }

  // Exits with the renderer's peak of memory for the SVG in MiB, which a process of its own alone
  // starts with, or with 255 when the rendering is not as expected.
  [[noreturn]] void exitWithPeakOfRenderer(
      const std::string& svg, const std::function<bool(const SvgUtils::Rendering&)>& isExpected) {
    platform::writeFile(folder / "in.svg", svg);
    const SvgUtils::Rendering rendering = SvgUtils::render(folder / "in.svg", "", 100, 100, 96);
    rusage usage{};
    // Counts the children that have ended and been waited for, so it must follow render. Linux
    // gives the peak in KiB, which the shift below turns into MiB.
    getrusage(RUSAGE_CHILDREN, &usage);
    const bool expected = isExpected(rendering);
    // _Exit runs no destructors, so the folders of this process are removed by hand.
    for (const auto* own : {&folder, &temporary}) fs::remove_all(own->path());
    // An exit status holds eight bits, so the peak is capped at 255. That value also reports an
    // unexpected rendering, so a caller's bound has to lie below it.
    std::_Exit(expected ? static_cast<int>(std::min<long>(usage.ru_maxrss >> 10, 255)) : 255);
  }

  const platform::TemporaryFolder folder;
  const platform::TemporaryFolder temporary;
  Graphic graphic;
};

TEST_F(Output, SvgHoldsEveryShapeInOrderUnderAnyLocale) {
  const platform::test::DecimalCommaLocale locale;
  SampleShot sample;
  sample.addRegion({{-1, -1}, {1, -1}, {0, 1}});
  graphic = Graphic(&sample.shot, 10);
  addSquare({1.5, 2}, 1000, {1, 2, 3, 128});
  graphic.addElipse(std::make_shared<GraphicEllipse>(GraphicPoint(5, 6), 3, 8, makeBrush({})));
  graphic.addText(std::make_shared<GraphicText>("Я", GraphicPoint(7, 8), makeFont(9)));
  // Three bytes are enough for the picture to be written as a JPEG, with "/9j/" as their base64.
  // The empty picture, the curve of one point and the polygon without points must leave no element
  // at all.
  addPicture("\xFF\xD8\xFF");
  addPicture("");
  graphic.addCurve(makeCurve({{1, 1}}, {}));
  graphic.addPolygon(std::make_shared<GraphicPolygon>());
  SVGWriteOptions wide;
  // Twice the drawing's width with the height unchanged: the square's 1.5 becomes 3 and its width
  // 2000 while its height stays 1000, and the ellipse's horizontal radius goes from 1.5 to 3. The
  // font size stays 9.
  wide.setWidth(200);

  EXPECT_EQ(platform::readFile(write("page.svg", wide)), R"x(<?xml version="1.0" standalone="no" ?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<svg width="200px" height="100px" xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" version="1.1" >
	<g fill="none" stroke-width="0.001" stroke="rgb(0,0,0)" >
		<polyline points="0,10 20,10 10,0 0,10 " fill="none" stroke-width="2" stroke="rgb(0,0,0)" />
		<polygon points="0,10 20,10 10,0 " fill="rgb(200,100,50)" stroke-width="0.001" stroke="rgb(200,100,50)" />
		<rect x="3" y="2" width="2000" height="1000" fill="rgb(1,2,3)" fill-opacity="0.501961" stroke-width="0.001" stroke="rgb(0,0,0)" />
		<ellipse cx="10" cy="6" rx="3" ry="4" fill="none" stroke-width="0.001" stroke="rgb(0,0,0)" />
		<text x="14" y="8" xml:space="preserve" dominant-baseline="auto" text-anchor="start" fill="rgb(0,0,0)" stroke-width="0.001" stroke="rgb(0,0,0)" font-size="9" font-family="Verdana" font-weight="normal" font-style="normal" >Я</text>
		<image x="20" y="0" width="160" height="80" xlink:href="data:image/jpeg;base64,/9j/" />
	</g>
</svg>
)x");
  // The write scaled the drawing's own primitives: the text that was put at 7,8 is now at 14,8.
  EXPECT_EQ(placeOf(graphic.getTexts()[0]), "14,8");
}

TEST_F(Output, AllFormatsPaintTheSamePlaces) {
  addSquare({10, 10}, 20, {255, 0, 0, 255});
  // A fully transparent square on top of the red one must leave it red in all the formats.
  addSquare({10, 10}, 20, {0, 0, 0, 0});
  addSquare({40, 10}, 20, {0, 0, 255, 128});
  graphic.addElipse(
      std::make_shared<GraphicEllipse>(GraphicPoint(80, 20), 10, 30, makeBrush({0, 0, 255, 255})));
  const GraphicPen red(4, {255, 0, 0, 255});
  graphic.addRect(makeSquare({10, 40}, 20, red));
  graphic.addElipse(makeCircle({50, 50}, 20, red));
  const auto triangle = makeOutlined<GraphicPolygon>(red);
  triangle->setPoints({{70, 40}, {95, 40}, {70, 70}});
  graphic.addPolygon(triangle);
  // Three points joined by two lines and not closed, so 10,85, on the line that would close it,
  // has to stay clear.
  graphic.addCurve(makeCurve({{10, 75}, {40, 75}, {10, 95}}, red));

  const struct {
    int x, y;
    Rgba color;
  } probes[] = {{20, 20, kRed},   {80, 32, kBlue},  {88, 20, kClear}, {20, 60, kRed},
                {20, 50, kClear}, {50, 40, kRed},   {50, 60, kRed},   {50, 50, kClear},
                {70, 55, kRed},   {77, 48, kClear}, {25, 75, kRed},   {10, 85, kClear}};
  const Bitmap fromSvg = rasterize(svg());
  const Bitmap fromPng = png();
  const Bitmap fromPdf = pdf();
  for (const auto& [x, y, color] : probes) {
    EXPECT_EQ(fromSvg.at(x, y), color) << x << ',' << y;
    EXPECT_EQ(fromPng.at(x, y), color) << x << ',' << y;
    // A PDF page is rendered on white paper, so what is clear in the other two is white there.
    EXPECT_EQ(fromPdf.at(x, y), color == kClear ? kWhite : color) << x << ',' << y;
  }
  EXPECT_THAT(fromPng.at(50, 20), Near(Rgba{0, 0, 255, 128}));
  // Half-transparent blue over white leaves 127 of red and green, where the PNG keeps the colour
  // and the alpha apart.
  EXPECT_THAT(fromPdf.at(50, 20), Near(Rgba{127, 127, 255, 255}));
  EXPECT_THAT(*platform::readFile(folder / "page.jpg"), testing::StartsWith("\x89PNG"));
}

// A page of what is hard to paint alike: fills without seams, lines of every weight, numbers with
// more digits than the SVG keeps, see-through colours, and text and pictures amidst shapes.
void drawAwkwardPage(Graphic& graphic, SampleShot& sample, const std::string& picture) {
  // The fixed seed makes repeated calls draw the same page, which lets a test build it once for
  // the SVG and again for the PNG.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-1, 1), side(0.5, 40);
  for (int i = 0; i < 60; ++i) {
    const double x = place(random), y = place(random);
    // Edge 0 matches no edge, so one triangle in four keeps its whole outline and the others lose
    // one of their three sides.
    sample.addRegion({{x, y}, {x + place(random) / 3, y}, {place(random), place(random)}})
        .addDockingEdge(i % 4);
  }
  graphic = Graphic(&sample.shot, 100);
  const auto anywhere = [&] {
    return GraphicPoint{50 + 50 * place(random), 50 + 50 * place(random)};
  };
  for (const double weight : {3.0, 1.0, 0.5, 0.1, 0.001, -1.0}) {
    const GraphicPen pen(weight, {0, 90, 255, 255});
    graphic.addCurve(makeCurve({anywhere(), anywhere(), anywhere(), anywhere()}, pen));
    graphic.addElipse(makeCircle(anywhere(), side(random), pen));
    graphic.addRect(makeSquare(anywhere(), side(random), pen));
  }
  graphic.addText(makeText("Sun", {30.123456, 40.7}, makeFont(14), TextAnchor::Middle,
                           DominantBaseline::Middle));
  graphic.addRect(std::make_shared<GraphicRectangle>(GraphicPoint(20.3333, 35.6), 10.1, 8,
                                                     makeBrush({255, 0, 0, 100})));
  graphic.addElipse(
      std::make_shared<GraphicEllipse>(anywhere(), 33.3, 12.7, makeBrush({0, 200, 0, 128})));
  const auto photo = std::make_shared<GraphicRasterImage>(GraphicPoint(60, 60), 30, 30);
  photo->loadFromBytes({picture.begin(), picture.end()});
  graphic.addImage(photo);
  graphic.addCurve(makeCurve({{55, 55}, {95.55555, 95.00001}, {55, 95}}, GraphicPen(2, {})));
}

// The renderer reading a whole SVG at once.
Bitmap rendered(const std::string& svg, int width, int height, const fs::path& file,
                double dpi = 72) {
  // This goes round ImageWriter, so its result is the reference for how the renderer draws a page
  // given in one piece. A paint error is turned into an exception, so that no half-drawn page is
  // compared.
  Utils::Canvas canvas(width, height, dpi, "");
  if (const auto error = canvas.paint(svg, Utils::SvgSource::Own)) throw std::runtime_error(*error);
  platform::writeFile(file, canvas.toPng());
  return Bitmap(file);
}

TEST_F(Output, PngIsThePagesSvgAsTheRendererDrawsIt) {
  // The second and third sizes stretch the axes by different factors, 2.37 and 1.91 for instance,
  // so shapes fall between pixels. The pages must still agree in all their bytes.
  for (const auto& [width, height] : {std::pair{100, 100}, {237, 191}, {61, 70}}) {
    JPGWriteOptions options;
    options.setWidth(width);
    options.setHeight(height);
    SampleShot forSvg, forPng;  // Writing scales the primitives, so each page has its own.
    drawAwkwardPage(graphic, forSvg, flagPicture(true));
    SVGWriteOptions svgOptions;
    svgOptions.setWidth(width);
    svgOptions.setHeight(height);
    const Bitmap expected = rendered(*platform::readFile(write("page.svg", svgOptions)), width,
                                     height, folder / "expected.png");
    drawAwkwardPage(graphic, forPng, flagPicture(true));
    EXPECT_TRUE(png(options) == expected) << width << " x " << height;
  }
}

TEST_F(Output, ACopyDrawsWhatItsOriginalDidAndSharesNothingWithIt) {
  SampleShot sample;
  drawAwkwardPage(graphic, sample, flagPicture(false));
  GraphicText borrowed("borrowed", {5, 90}, makeFont(8));
  graphic.addText(&borrowed);
  // A plain copy still shares the primitives with `graphic`, so the writes and the shift below
  // reach it, whereas copy() must have made its own, of the borrowed text too.
  const Graphic original = graphic;
  const Graphic copy = graphic.copy();
  SVGWriteOptions wide;  // Scales the primitives that it writes.
  wide.setWidth(150);
  const std::string page = *platform::readFile(write("page.svg", wide));
  write<PDFWriteOptions>("page.pdf");  // Flips them.
  original.translate({3, 4});
  // From here on the deep copy is written. It gives the same page only if neither the scaling, the
  // flipping nor the shift has touched it.
  graphic = copy;
  EXPECT_EQ(platform::readFile(write("page.svg", wide)), page);
}

TEST_F(Output, PngShowsNoSeamBetweenTheTrianglesOfAFace) {
  SampleShot sample;
  // Edge 3 of this triangle and edge 1 of the next are the same diagonal. With both left out of
  // the outlines, no line covers the place where the two fills meet.
  sample.addRegion({{-0.9, -0.7}, {0.9, -0.7}, {0.9, 0.8}}).addDockingEdge(3);
  sample.addRegion({{-0.9, -0.7}, {0.9, 0.8}, {-0.9, 0.8}}).addDockingEdge(1);
  graphic = Graphic(&sample.shot, 100);
  const Bitmap page = png();
  // The row crosses the diagonal near x = 47. Blending along it would change the colour or the
  // alpha there, so the comparison is exact.
  for (int x = 20; x < 80; ++x) ASSERT_EQ(page.at(x, 50), (Rgba{200, 100, 50, 255})) << x;
}

TEST_F(Output, PngTakesMoreShapesThanTheRendererDoesInOneDocument) {
  addSquare({0, 0}, 100, {255, 0, 0, 255});
  GraphicRectangle nothing;
  // One borrowed rectangle is added again and again, so only the number of shapes grows. The blue
  // square comes after them all and shows only if the page is drawn to its end.
  for (int i = 0; i < 1'000'001; ++i) graphic.addRect(&nothing);
  addSquare({50, 0}, 50, {0, 0, 255, 255});
  const Bitmap page = png();
  EXPECT_EQ(page.at(25, 25), kRed);
  EXPECT_EQ(page.at(75, 25), kBlue);
}

TEST_F(Output, TextIsAlignedOnItsPosition) {
  // An "H" of size 20 is 14.6 high and 11 wide, with 2 of space on either side.
  const struct {
    TextAnchor anchor;
    DominantBaseline baseline;
    std::array<int, 4> inPng;
    int pdfLeft, pdfBottom;
  } cases[] = {{TextAnchor::Start, DominantBaseline::Auto, {52, 35, 93, 50}, 52, 50},
               {TextAnchor::Middle, DominantBaseline::Middle, {29, 41, 71, 55}, 40, 58},
               {TextAnchor::End, DominantBaseline::Hanging, {7, 50, 48, 65}, 16, 70}};
  for (const auto& [anchor, baseline, inPng, pdfLeft, pdfBottom] : cases) {
    graphic = {};
    // These are Cyrillic letters shaped like H, each 15 wide, so the text takes 45 and its ink 41.
    // From 50 the ink starts at 52; centred, it starts near 50 - 22.5 + 2 = 29, and ended there,
    // at 7.
    graphic.addText(makeText("\u041D\u041D\u041D", {50, 50}, makeFont(20), anchor, baseline));
    EXPECT_THAT(png().inkBox(), Near(inPng));
    // Centred and end-aligned text has places of its own in the PDF, given by left and bottom,
    // while the ink measures 41 x 15 as in the PNG.
    EXPECT_THAT(pdf().inkBox(), Near(std::array{pdfLeft, pdfBottom - 15, pdfLeft + 41, pdfBottom}));
  }
}

TEST_F(Output, PdfHasItsPageSizeAndReadableText) {
  const platform::test::DecimalCommaLocale locale;
  GraphicFont bold = makeFont(5);
  bold.setBold(true);
  // An empty text, a font of size 0 and an ellipse without extent have nothing to show, and must
  // not keep the page from being written.
  graphic.addText(std::make_shared<GraphicText>("", GraphicPoint(), makeFont(5)));
  graphic.addText(std::make_shared<GraphicText>("unseen", GraphicPoint(), makeFont(0)));
  graphic.addElipse(std::make_shared<GraphicEllipse>(GraphicPoint(), 0, 0, GraphicBrush()));
  // The line break comes out as a space, and the letters and the degree sign must survive as text
  // that can be extracted.
  graphic.addText(std::make_shared<GraphicText>("Двор\n30°", GraphicPoint(10, 20), bold));
  write<PDFWriteOptions>("план.pdf");
  EXPECT_THAT(run("LC_ALL=C pdfinfo план.pdf"),
              HasSubstr("368.504 x 340.157 pts"));  // 130 x 120 mm
  EXPECT_THAT(run("pdftotext -enc UTF-8 план.pdf -"), testing::StartsWith("Двор 30°"));
  EXPECT_THAT(run("pdffonts план.pdf"), HasSubstr("Bold"));
  // Writing the PDF turned the drawing over in place: y went from 20 to 100 - 20 = 80.
  EXPECT_EQ(placeOf(graphic.getTexts().back()), "10,80");
}

TEST_F(Output, AnyBytesInATextLeaveTheSvgWellFormed) {
  std::mt19937 random(1);
  for (int i = 0; i < 200; ++i) {
    GraphicFont font;
    font.setFontFamily(platform::test::mutate("\"Sans\" & <Serif>", random));
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 4 signs, 8 bytes of Cyrillic, 2 control characters, 3 and 4 bytes make 21.
    const std::string text = platform::test::mutate({"]]>&Двор\0\r\uFFFE\U0001F31E", 21}, random);
    graphic.addText(std::make_shared<GraphicText>(text, GraphicPoint(), font));
  }
  // All 200 texts share one document, so a single malformed one spoils it. SvgToRaster passes over
  // an unreadable SVG in silence; it is the Bitmap that then throws, for want of out.png.
  EXPECT_NO_THROW(rasterize(svg()));
}

TEST_F(Output, PngUsesTheFontFileForThatWriteAlone) {
  graphic.addText(std::make_shared<GraphicText>("iiii", GraphicPoint(0, 50), makeFont(20)));
  const auto withFont = [&](const fs::path& font) {
    JPGWriteOptions options;
    options.setFontFilePath(font);
    return Bitmap(write("page.png", options));
  };
  fs::copy_file(kFonts / "DejaVuSansMono.ttf", folder / "own.ttf");
  platform::writeFile(folder / "damaged.ttf", "no font");
  const Bitmap plain = png();
  // An "i" is narrow in the default font but takes a full cell in a monospaced one, so the right
  // end of the ink tells which font was used.
  EXPECT_LT(plain.inkBox()[2], 25);
  EXPECT_GT(withFont(folder / "own.ttf").inkBox()[2], 45);
  // These writes come after the one with the other font, so being equal to `plain` also shows that
  // it did not linger. A font file that is damaged or missing is passed over.
  EXPECT_TRUE(withFont(folder / "damaged.ttf") == plain);
  EXPECT_TRUE(withFont(folder / "missing.ttf") == plain);
}

// A document painted again, as a page's texts are, is drawn for the canvas it is painted on.
TEST_F(Output, ADocumentPaintedAgainFollowsTheCanvasDpi) {
  // The viewBox maps one unit to one pixel, so only the millimetres depend on the dpi: 10 mm are
  // 37.8 pixels at 96 and 75.6 at 192.
  const std::string bar = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
                          R"(<rect width="10mm" height="100" fill="black"/></svg>)";
  const auto barWidth = [&](double dpi) {
    return rendered(bar, 100, 100, folder / "bar.png", dpi).inkBox()[2];
  };
  const int first = barWidth(96);
  EXPECT_NEAR(first, 38, 1);
  EXPECT_NEAR(barWidth(192), 76, 1);
  // Back at the first dpi, the width must not be that of the drawing made in between.
  EXPECT_EQ(barWidth(96), first);
}

TEST_F(Output, PicturesAreCentredUprightWhateverTheirKindOrSize) {
  // Zero bytes after the end of the JPEG make the file large without changing the picture.
  const std::string largeJpeg = flagPicture(true) + std::string(15 << 20, '\0');
  for (const std::string& bytes : {flagPicture(false), flagPicture(true), largeJpeg}) {
    graphic = {};
    addPicture(bytes);
    for (const Bitmap& page : {png(), pdf()}) {
      // The picture covers 10 to 90 across and 20 to 60 down, so 50,15 lies above it, and the
      // other two points near its left and right ends in the red and blue halves.
      EXPECT_THAT(page.at(50, 15), testing::AnyOf(kClear, kWhite));
      EXPECT_THAT(page.at(15, 25), Near(kRed));
      EXPECT_THAT(page.at(85, 55), Near(kBlue));
    }
  }
}

TEST_F(Output, APictureAsLargeAsCairoTakesShowsOnEveryPage) {
  for (const auto& [width, height] : {std::pair{32767, 300}, {300, 32767}}) {
    std::vector<unsigned char> red(3 * width * height);
    for (size_t i = 0; i < red.size(); i += 3) red[i] = 255;
    std::string file;
    stbi_write_png_to_func(collectBytes, &file, width, height, 3, red.data(), 0);
    graphic = {};
    // The longer side is fitted to 500, which leaves a strip under 5 wide. The box is centred on
    // 50,50, so the strip passes through the point probed below.
    const auto picture = std::make_shared<GraphicRasterImage>(GraphicPoint(-200, -200), 500, 500);
    picture->loadFromBytes({file.begin(), file.end()});
    graphic.addImage(picture);
    EXPECT_THAT(png().at(50, 50), Near(kRed)) << width << " x " << height;
    EXPECT_THAT(pdf().at(50, 50), Near(kRed)) << width << " x " << height;
    // The SVG carries the file as it was loaded, with its full number of pixels.
    EXPECT_THAT(svg(), HasSubstr(base64Encode(file)));
  }
}

// A picture wider than the renderer scales is halved first, which takes memory again; one as wide
// as it scales finds room in the renderer or none.
TEST_F(Output, APngPageShortOfMemoryForItsPictureFailsAsSuch) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers reserve terabytes of address space";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr int kHeight = 256;
  for (const int width : {16385, 16384}) {
    graphic = {};
    // Each run of the test makes it again, and cairo makes it fast.
    const platform::CairoSurface red(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kHeight));
    const platform::CairoContext painter(cairo_create(red.get()));
    cairo_set_source_rgb(painter.get(), 1, 0, 0);
    cairo_paint(painter.get());
    std::string file;
    cairo_surface_write_to_png_stream(
        red.get(),
        [](void* file, const unsigned char* bytes, unsigned count) {
          static_cast<std::string*>(file)->append(reinterpret_cast<const char*>(bytes), count);
          return CAIRO_STATUS_SUCCESS;
        },
        &file);
    const auto picture = std::make_shared<GraphicRasterImage>(GraphicPoint(-100, 0), 300, 100);
    picture->loadFromBytes({file.begin(), file.end()});
    graphic.addImage(picture);
    // Exits with 0 when the page shows the picture, and with 4 when the write says that memory is
    // short, given so many MiB beyond what the process has mapped. The picture may be found short
    // of memory too, but not damaged.
    const auto writeWithin = [&](rlim_t mebibytes) {
      // Takes the size of the mapped address space, in KiB, from the process's own status, so that
      // the limit set below leaves a known amount free.
      std::istringstream status(platform::readFile("/proc/self/status").value());
      std::string line;
      while (std::getline(status, line) && !line.starts_with("VmSize:")) continue;
      rlimit bound{};
      getrlimit(RLIMIT_AS, &bound);
      // The soft limit may not exceed the hard one, which is left as it is.
      bound.rlim_cur =
          std::min(bound.rlim_max, (std::stoul(line.substr(7)) << 10) + (mebibytes << 20));
      setrlimit(RLIMIT_AS, &bound);
      const std::string memory = "there is not enough memory for it";
      // No defect and a shortage of memory both pass; any other words would blame a sound picture,
      // and end in 3.
      const bool isDefectTrue = picture->findDefect().value_or(memory) == memory;
      int outcome = 3;
      try {
        if (testing::Value(png().at(50, 50), Near(kRed))) outcome = 0;
      } catch (const std::bad_alloc&) {
        outcome = 4;
      }
      for (const auto* own : {&folder, &temporary}) fs::remove_all(own->path());
      std::_Exit(isDefectTrue ? outcome : 3);
    };
    const auto isPictureOrMemory = [](int status) {
      return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 4);
    };
    // Small steps make memory run out at different points of the work, and each must end in a page
    // or in bad_alloc, not in a page without its picture.
    for (rlim_t mebibytes = 0; mebibytes <= 40; mebibytes += 2) {
      EXPECT_EXIT(writeWithin(mebibytes), isPictureOrMemory, "")
          << width << ", " << mebibytes << " MiB";
    }
    // With this much room a shortage is no longer an accepted outcome.
    EXPECT_EXIT(writeWithin(1024), testing::ExitedWithCode(0), "");
  }
}

TEST_F(Output, ACmykJpegKeepsItsColours) {
  for (const J_COLOR_SPACE storedAs : {JCS_CMYK, JCS_YCCK}) {
    graphic = {};
    addPicture(cmykJpeg(storedAs));
    // The picture is one pixel, hence square, and fills its whole box, whose centre is 50,40.
    for (const Bitmap& page : {png(), pdf()}) EXPECT_THAT(page.at(50, 40), Near(kRed));
  }
}

TEST_F(Output, NoViewerIsToldToTurnAPicture) {
  using namespace std::string_literals;
  const std::string quarterTurn =
      "MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0"s;
  const struct {
    // `at` is the place between two parts of the file where the orientation goes in: 20 is past
    // the first segment of the JPEG, 33 past the signature and header of the PNG.
    std::string plain;
    size_t at;
    std::string exif;
  } cases[] = {{flagPicture(true), 20, "\xFF\xE1\0\x22"s + "Exif\0\0"s + quarterTurn},
               {flagPicture(false), 33, "\0\0\0\x1A"s + "eXIf" + quarterTurn + "\xD6\x67\x4B\x69"}};
  for (const auto& [plain, at, exif] : cases) {
    graphic = {};
    addPicture(std::string(plain).insert(at, exif));
    // The comma and the quote enclose the whole payload, so the inserted bytes must be gone and
    // all the others unchanged.
    EXPECT_THAT(svg(), HasSubstr(',' + base64Encode(plain) + '"'));
  }
}

TEST_F(Output, APictureThatLacksPixelsHasADefect) {
  const auto defectOf = [&](const std::string& bytes) {
    GraphicRasterImage picture;
    picture.loadFromBytes({bytes.begin(), bytes.end()});
    return picture.findDefect();
  };
  for (const std::string& whole : {flagPicture(false), flagPicture(true)}) {
    EXPECT_EQ(defectOf(whole + "trailer"), std::nullopt);
    // Cuts the file at each length short of its last two bytes, which in a JPEG are only the end
    // marker. The second check puts that marker after the cut, which must not make the file pass
    // as whole.
    for (size_t length = 0; length < whole.size() - 2; ++length) {
      ASSERT_TRUE(defectOf(whole.substr(0, length))) << length;
      ASSERT_TRUE(defectOf(whole.substr(0, length) + "\xFF\xD9")) << length;
    }
  }
  // Stray bytes between two segments take away no pixels, so they are no defect.
  EXPECT_EQ(defectOf(flagPicture(true).insert(20, "stray")), std::nullopt);
}

TEST_F(Output, ADamagedPictureDoesNotSpoilThePage) {
  std::mt19937 random(1);
  for (const std::string& bytes : {flagPicture(false), flagPicture(true)}) {
    for (const size_t length : {0, 3, 8, 40, 165}) addPicture(bytes.substr(0, length));
    for (int i = 0; i < 50; ++i) addPicture(platform::test::mutate(bytes, random));
  }
  // The pictures' boxes end at y = 80, so this square below them shows that the drawing went on
  // after the last of them.
  addSquare({0, 85}, 10, {255, 0, 0, 255});
  EXPECT_EQ(png().at(5, 90), kRed);
  EXPECT_EQ(pdf().at(5, 90), kRed);
}

TEST_F(Output, AFailedWriteNamesFileAndReasonAndKeepsTheOldContent) {
  // Joining a folder with an absolute path gives that path alone, so "/dev/full" is the device
  // itself, on which writes fail for lack of space.
  const auto expectFailures = [&](const fs::path& name, const std::string& reason) {
    const auto fails = testing::ThrowsMessage<std::runtime_error>(
        testing::AllOf(HasSubstr((folder / name).string()), HasSubstr(reason)));
    EXPECT_THAT([&] { write<SVGWriteOptions>(name); }, fails);
    EXPECT_THAT([&] { write<JPGWriteOptions>(name); }, fails);
    EXPECT_THAT([&] { write<PDFWriteOptions>(name); }, fails);
  };
  addPicture(flagPicture(false));
  expectFailures("missing/page", "No such file");
  expectFailures("/dev/full", "No space left");

  platform::writeFile(folder / "page", "old");
  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tiny{50, usual.rlim_max};
  // Past the file size limit the system sends SIGXFSZ, which would end the test. Ignored, it
  // leaves the write to fail with an error.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  expectFailures("page", "too large");
  setrlimit(RLIMIT_FSIZE, &usual);
  // The three failed writes must have kept the old content, and the count below shows that they
  // left no partial file beside it.
  EXPECT_EQ(platform::readFile(folder / "page"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);

  JPGWriteOptions empty;
  empty.setWidth(0);
  EXPECT_THROW(write("page", empty), std::runtime_error);
  EXPECT_THROW(write<PDFWriteOptions>("\xFF.pdf"), std::runtime_error);
}

TEST_F(Output, ThreadsWriteTheirOwnPagesAtOnce) {
  const auto writeBoth = [&](const std::string& word) {
    Graphic own;
    own.addText(std::make_shared<GraphicText>(word, GraphicPoint(5, 50), makeFont(10)));
    ImageRegion region;
    region.insertBackgroundGraphic(own);
    Image image;
    image.insertRegion({0, 0}, &region);
    JPGWriteOptions raster;
    raster.setPath(folder / (word + ".png"));
    ImageWriter().write(&image, raster);
    PDFWriteOptions vector;
    vector.setPath(folder / (word + ".pdf"));
    ImageWriter().write(&image, vector);
  };
  // Both threads write a PNG and a PDF with drawings of their own, so what they could mix up is
  // state inside the library. get passes on an exception from either.
  auto first = std::async(std::launch::async, writeBoth, "east");
  auto second = std::async(std::launch::async, writeBoth, "southwest");
  first.get();
  second.get();
  // The whole text of the page is compared, so a word from the other thread would show.
  EXPECT_EQ(run("pdftotext east.pdf -"), "east\n\n\f");
  EXPECT_EQ(run("pdftotext southwest.pdf -"), "southwest\n\n\f");
  EXPECT_LT(Bitmap(folder / "east.png").inkBox()[2], Bitmap(folder / "southwest.png").inkBox()[2]);
}

TEST_F(Output, AForeignSvgIsFittedAndReadsNoOtherFile) {
  platform::writeFile(folder / "secret.png", flagPicture(false));
  platform::writeFile(folder / "secret.xml", R"(<rect xmlns="http://www.w3.org/2000/svg"
                                                      width="20" height="5"/>)");
  const auto image = [](const std::string& address, const std::string& y) {
    return R"(<image width="10" height="5" y=")" + y + R"(" href=")" + address + "\"/>";
  };
  // The SVG of 20 x 10 is fitted into 100 x 100 at five pixels a unit and centred, covering y from
  // 25 to 75. The files outside would paint its upper half, and the picture it holds is in the
  // lower one.
  const Bitmap page = rasterize(
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xi="http://www.w3.org/2001/XInclude"
              width="20" height="10">)" +
      image("secret.png", "0") + image("file://" + (folder / "secret.png").string(), "0") +
      R"(<xi:include href="secret.xml"><xi:fallback/></xi:include>)" +
      image("data:image/png;base64," + base64Encode(flagPicture(false)), "5") + "</svg>");
  EXPECT_EQ(page.width, 100);
  // A point in the upper half, which would be painted had the PNG or the included rectangle been
  // read.
  EXPECT_EQ(page.at(25, 30), kClear);
  EXPECT_EQ(page.at(25, 55), kRed);
  EXPECT_EQ(page.at(25, 70), kBlue);
}

TEST_F(Output, AForeignSvgNamesWhatItLeavesOutAndDrawsNoDamagedPhotograph) {
  const auto image = [](const std::string& address, int y) {
    return R"(<image width="20" height="10" y=")" + std::to_string(y) + R"(" href=")" + address +
           "\"/>";
  };
  const auto inData = [](const std::string& type, const std::string& bytes) {
    return "data:image/" + type + ";base64," + base64Encode(bytes);
  };
  // As many write it, in lines of 76, or as bytes in the URL's own escapes.
  const auto inLines = [](const std::string& type, const std::string& bytes) {
    std::string text = "data:image/" + type + ";base64,";
    const std::string coded = base64Encode(bytes);
    for (size_t at = 0; at < coded.size(); at += 76) text += coded.substr(at, 76) + "\n";
    return text;
  };
  const auto escaped = [](const std::string& type, const std::string& bytes) {
    std::string text = "data:image/" + type + ",";
    for (const char byte : bytes) {
      // The masks keep each half of the byte within 0 to 15 even where char is signed.
      text +=
          "%" + std::string{"0123456789ABCDEF"[(byte >> 4) & 0xF], "0123456789ABCDEF"[byte & 0xF]};
    }
    return text;
  };
  // Brings in a picture by way of a filter instead of an image element, on the same lower half of
  // the page.
  const auto filtered = [](const std::string& address) {
    return R"svg(<filter id="f"><feImage href=")svg" + address +
           R"svg("/></filter><rect width="20" height="10" y="10" filter="url(#f)"/>)svg";
  };
  const auto svgOf = [](const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)" + body + "</svg>";
  };
  // A nested SVG that states its size in pixels, red all over.
  const auto sized = [](int width, int height) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(width) +
           R"(" height=")" + std::to_string(height) +
           R"("><rect width="100%" height="100%" fill="red"/></svg>)";
  };
  const auto render = [&](const std::string& body) {
    platform::writeFile(folder / "in.svg",
                        R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                        R"(xmlns:xi="http://www.w3.org/2001/XInclude" width="20" height="20">)" +
                            image(inData("png", flagPicture(false)), 0) + body + "</svg>");
    // The sound flag above must be drawn whatever the element below it does: 50,20 is in its red
    // half. 50,60 lies in the lower half of the page, where the element under test paints.
    const SvgUtils::Rendering rendering = SvgUtils::render(folder / "in.svg", "", 100, 100, 96);
    EXPECT_FALSE(rendering.defect) << *rendering.defect;
    platform::writeFile(folder / "out.png", rendering.png);
    const Bitmap page(folder / "out.png");
    EXPECT_EQ(page.at(50, 20), kRed) << body.substr(0, 100);
    return std::pair(page.at(50, 60), rendering.leftOut);
  };
  const std::string png = flagPicture(false), jpeg = flagPicture(true);
  std::string badChecksum = png;
  constexpr size_t kImageData = 33;  // after the signature and the header
  // Flips one bit in the checksum of the image data, which follows the chunk's length, type and
  // data. Only the lowest byte of the length is read, so the chunk has to be shorter than 256
  // bytes.
  badChecksum[kImageData + 8 + static_cast<unsigned char>(png[kImageData + 3])] ^= 1;
  const std::string outside = ": only what the picture holds itself is read";
  // The renderer could not even make room for these.
  const std::string hugePng = statingSide(png, 65535), hugeJpeg = statingSide(jpeg, 65500);
  // One byte over the bound once inflated, though small while compressed.
  const std::string inflatesTooFar = gzipped(spaciousSvg(kLargestPictureBytes + 1));
  // `said` is a fragment of the one message expected for the element: what was left out, why, or
  // both. Several entries repeat an element to check two fragments.
  const struct {
    std::string element;
    std::string said;
  } leftOut[] = {
      {image(inData("jpeg", jpeg.substr(0, jpeg.size() - 40)), 10),
       "the image \"data:image/jpeg;base64,/9j/4A"},
      {image(inData("jpeg", jpeg.substr(0, jpeg.size() - 40) + "\xFF\xD9"), 10),
       "Corrupt JPEG data"},
      {image(inData("png", png.substr(0, png.size() - 20)), 10), "damaged or cut short"},
      {image(inData("png", badChecksum), 10), "damaged or cut short"},
      {image(inData("jpeg", cmykJpeg(JCS_CMYK, true)), 10),
       "few viewers show an arithmetic-coded JPEG"},
      {image("photo.png", 10), "the image \"photo.png\"" + outside},
      {image("../photo.png", 10), "the image \"../photo.png\"" + outside},
      {image("file://" + (folder / "out.png").string(), 10), outside},
      {image("http://example.com/photo.png", 10), outside},
      {R"(<use href="other.svg#part"/>)", "the element \"other.svg#part\"" + outside},
      {R"(<xi:include href="part.xml"/>)", "the included file \"part.xml\"" + outside},
      {R"svg(<rect width="5" height="5" fill="url(other.svg#paint)"/>)svg", "the paint"},
      {image(inData("png", hugePng), 10), "65535 x 65535 pixels are too many"},
      {image(inData("jpeg", hugeJpeg), 10), "65500 x 65500 pixels are too many"},
      {image(inData("svg+xml", svgOf(image(inData("png", hugePng), 0))), 10),
       "the image \"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAA//8AAP//CAIAA…\": 65535 x 65535"},
      {image(inData("svg+xml", inflatesTooFar), 10),
       "the image \"data:image/svg+xml;base64,H4sI" /* gzip */},
      {image(inData("svg+xml", inflatesTooFar), 10),
       "it inflates to more than the 64 MiB that a picture may have"},
      {R"(<use y="10" href=")" + inData("svg+xml", inflatesTooFar) + R"(#r"/>)",
       "the element \"data:image/svg+xml;base64,H4sI" /* gzip */},
      {R"(<use y="10" href=")" + inData("svg+xml", inflatesTooFar) + R"(#r"/>)",
       "it inflates to more than the 64 MiB that a picture may have"},
      {image(inData("svg+xml", sized(23000, 23000)), 10), "23000 x 23000 pixels are too many"},
      {image(inData("svg+xml", gzipped(sized(9, 40000))), 10), "9 x 40000 pixels are too many"},
      {image(inData("bmp", bmpStating(30000)), 10), "30000 x 30000 pixels are too many"},
      {filtered(inData("svg+xml", sized(23000, 23000))), "23000 x 23000 pixels are too many"},
      {filtered("photo.png"), "the image \"photo.png\"" + outside},
      {filtered(inData("png", png.substr(0, png.size() - 20))),
       "the image \"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAEAAAAAgCAIAA…\": "
       "the PNG file is damaged or cut short"},
      {filtered(inData("jpeg", hugeJpeg)), "65500 x 65500 pixels are too many"},
      {image(inLines("png", png.substr(0, png.size() - 20)), 10), "damaged or cut short"},
      {filtered(inLines("png", png.substr(0, png.size() - 20))), "damaged or cut short"},
      {filtered(escaped("png", png.substr(0, png.size() - 20))), "damaged or cut short"},
      {R"(<use y="10" href=")" + inLines("svg+xml", inflatesTooFar) + R"(#r"/>)",
       "it inflates to more than the 64 MiB that a picture may have"},
      {R"(<use y="10" href="DATA:IMAGE/SVG+XML;BASE64,)" + base64Encode(inflatesTooFar) +
           R"(#r"/>)",
       "it inflates to more than the 64 MiB that a picture may have"},
      // What the picture holds, judged as librsvg reads it.
      {R"(<use y="10" href=")" + inData("svg+xml", spaciousSvg(200)) + R"(#nope"/>)",
       "…\": it holds no element with the id \"nope\""},
      {R"(<use y="10" href=")" + inData("svg+xml", gzipped(spaciousSvg(200))) + R"(#nope"/>)",
       "…\": it holds no element with the id \"nope\""},
      {R"(<use y="10" href="data:image/svg+xml,%3Csvg%3E#r"/>)",
       "\"data:image/svg+xml,%3Csvg%3E#r\": XML parse error"},
      {R"svg(<rect y="10" width="20" height="10" fill="url()svg" +
           inData("svg+xml", spaciousSvg(200)) + R"svg(#r)"/>)svg",
       "…\": its element of that id is no gradient or pattern"},
      // librsvg reads none outside, and says nothing of those that it would read.
      {R"(<style>@import url("../styles/green.css");</style>)",
       "the stylesheet \"../styles/green.css\"" + outside},
      {R"(<?xml-stylesheet href="green.css" type="text/css"?>)",
       "the stylesheet \"green.css\"" + outside},
      {R"(<style><![CDATA[rect {} @\49mport "data:text/css,@import 'deep.css';";]]></style>)",
       "the stylesheet \"deep.css\"" + outside},
      {R"(<style>&#64;import "green.css";</style>)", "the stylesheet \"green.css\"" + outside},
  };
  for (const auto& [element, said] : leftOut) {
    const auto [pixel, named] = render(element);
    EXPECT_EQ(pixel, kClear) << said;
    // Exactly one message: a picture met more than once on the way to the page must not be named
    // twice.
    EXPECT_THAT(named, testing::ElementsAre(HasSubstr(said)));
  }
  // A reference within the picture that leads nowhere is the picture's own affair.
  const std::pair<std::string, bool> sound[] = {
      {image(inData("png", png), 10), true},
      {image(inData("jpeg", jpeg), 10), true},
      {image(inData("svg+xml", gzipped(spaciousSvg(1000))), 10), true},
      {R"(<use y="10" href=")" + inData("svg+xml", gzipped(spaciousSvg(kLargestPictureBytes))) +
           R"(#r"/>)",
       true},
      {image(inData("svg+xml", sized(16384, 16384)), 10), true},
      {filtered(inData("png", png)), true},
      {R"(<style>@import url("data:text/css,rect{fill:red}");</style>)"
       R"(<rect y="10" width="20" height="10"/>)",
       true},
      {R"(<style>@media print { @import "green.css"; } rect { fill: red }</style>)"
       R"(<?xml-stylesheet href="green.css" type="text/css" alternate="yes"?>)"
       R"(<rect y="10" width="20" height="10"/>)",
       true},
      {R"svg(<use href="#nothing"/><rect fill="url(#none)"/>)svg", false},
      {filtered("#nothing"), false}};
  for (const auto& [element, drawn] : sound) {
    const auto [pixel, named] = render(element);
    EXPECT_EQ(pixel[3] == 255, drawn) << element.substr(0, 100);
    EXPECT_THAT(named, testing::IsEmpty()) << element.substr(0, 100);
  }
  std::string many;
  // Thirty images with fifteen names between them: repeats are merged, ten are listed, and the
  // eleventh entry counts the other five.
  for (int i = 0; i < 30; ++i) many += image("photo" + std::to_string(i % 15) + ".png", 10);
  const auto [pixel, named] = render(many);
  ASSERT_EQ(named.size(), 11);
  EXPECT_EQ(named.back(), "and 5 more");
}

TEST_F(Output, ADamagedPhotographInsideAnSvgCostsWhatItCostsAlone) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers take memory of their own";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Its pixels would take a GB, and it holds those of a few rows.
  const std::string photo =
      "data:image/png;base64," + base64Encode(statingSide(flagPicture(false), 16000));
  const std::string image = R"(<image width="20" height="10" href=")" + photo + "\"/>";
  const auto svgOf = [](const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)" + body + "</svg>";
  };
  // The same photograph reached directly, through a nested SVG and through a filter; all must stay
  // within the same bound.
  const std::string ways[] = {
      image,
      R"(<image width="20" height="10" href="data:image/svg+xml;base64,)" +
          base64Encode(svgOf(image)) + "\"/>",
      R"(<filter id="f"><feImage href=")" + photo +
          R"svg("/></filter><rect width="20" height="10" filter="url(#f)"/>)svg"};
  const auto peakOfRenderer = [&](const std::string& body) {
    // A run that leaves out something else, or for another reason, exits with 255 and so fails the
    // bound on memory as well.
    exitWithPeakOfRenderer(svgOf(body), [](const SvgUtils::Rendering& rendering) {
      return rendering.leftOut.size() == 1 &&
             rendering.leftOut[0].ends_with("damaged or cut short");
    });
  };
  for (const std::string& way : ways) {
    // About 20-40 MiB, where gdk-pixbuf would fill the GB.
    EXPECT_EXIT(
        peakOfRenderer(way), [](int status) { return WEXITSTATUS(status) < 120; }, "")
        << way.substr(0, 40);
  }
}

TEST_F(Output, ARenderersEndIsKnownWhateverTheCallerDoesWithSigchld) {
  platform::writeFile(folder / "damaged.svg", "<svg");
  platform::writeFile(folder / "sound.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                                            R"(width="20" height="10"/>)");
  struct sigaction reaping {};  // as a caller that waits for any child that ends
  // This handler may collect the renderer's exit status before the code that started it asks for
  // it. Under the other two settings the kernel keeps no status at all.
  reaping.sa_handler = [](int) {
    while (waitpid(-1, nullptr, WNOHANG) > 0) continue;
  };
  struct sigaction leftAlone {};  // the kernel reaps what ends
  leftAlone.sa_handler = SIG_DFL;
  leftAlone.sa_flags = SA_NOCLDWAIT;
  struct sigaction ignoring {};
  ignoring.sa_handler = SIG_IGN;
  struct sigaction before {};
  for (const struct sigaction& action : {ignoring, leftAlone, reaping}) {
    sigaction(SIGCHLD, &action, &before);
    const SvgUtils::Rendering damaged = SvgUtils::render(folder / "damaged.svg", "", 20, 10, 96);
    const SvgUtils::Rendering sound = SvgUtils::render(folder / "sound.svg", "", 20, 10, 96);
    // The former handling is put back before the expectations, so that it does not depend on how
    // they turn out.
    sigaction(SIGCHLD, &before, nullptr);
    EXPECT_THAT(damaged.defect, testing::Optional(testing::StartsWith("XML parse error")));
    // With no exit status to rely on, the damaged SVG must still be told from the sound one, and
    // be named as the cause.
    EXPECT_TRUE(damaged.defectIsTheSources);
    EXPECT_FALSE(sound.defect) << *sound.defect;
    EXPECT_THAT(sound.png, testing::StartsWith("\x89PNG"));
  }
}

TEST_F(Output, ACompressedSvgInsideAnSvgCostsWhatItCostsAlone) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers take memory of their own";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string nested = gzipped(spaciousSvg(kLargestPictureBytes));
  const auto isDrawn = [](const SvgUtils::Rendering& rendering) {
    return !rendering.defect && rendering.leftOut.empty();
  };
  int alone = 255;
  EXPECT_EXIT(
      exitWithPeakOfRenderer(nested, isDrawn),
      [&](int status) {
        alone = WEXITSTATUS(status);
        return alone < 255;
      },
      "");
  const std::string inside = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                             R"(<image width="20" height="10" href="data:image/svg+xml;base64,)" +
                             base64Encode(nested) + R"("/></svg>)";
  // Inflating its text whole, to learn its size before drawing it, took 200 MiB more.
  EXPECT_EXIT(
      exitWithPeakOfRenderer(inside, isDrawn),
      [&](int status) { return WEXITSTATUS(status) < alone + 16; }, "")
      << alone << " MiB alone";
}

TEST_F(Output, ARendererThatEndsForAReasonOfItsOwnSaysSoAndBlamesNotThePicture) {
  // It takes seconds, as it blurs all of it again and again.
  std::string slow = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                     R"(<filter id="b"><feGaussianBlur stdDeviation="2"/></filter>)";
  for (int i = 0; i < 400; ++i) slow += R"svg(<rect width="20" height="10" filter="url(#b)"/>)svg";
  platform::writeFile(folder / "slow.svg", slow + "</svg>");
  const auto renderAndSignal = [&](int signal, const SvgUtils::Bounds& bounds) {
    // render blocks until the renderer ends, so it runs in another thread while this one finds the
    // process and signals it.
    auto rendering = std::async(std::launch::async, [&] {
      return SvgUtils::render(folder / "slow.svg", "", 100, 100, 96, bounds);
    });
    std::vector<pid_t> renderers;
    while ((renderers = runningRenderers()).empty()) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well at work by then
    // A signal of 0 stands for sending none, as the test of the processor bound needs.
    if (signal) kill(renderers.at(0), signal);
    return rendering.get();
  };
  const SvgUtils::Bounds bounds = SvgUtils::kBounds;
  for (const int signal : {SIGTERM, SIGKILL, SIGHUP, SIGUSR1, SIGSEGV, SIGABRT, SIGXCPU}) {
    const SvgUtils::Rendering rendering = renderAndSignal(signal, bounds);
    EXPECT_EQ(rendering.defect, std::string("the SVG renderer was ended from outside, by SIG") +
                                    sigabbrev_np(signal));
    EXPECT_FALSE(rendering.defectIsTheSources) << sigabbrev_np(signal);
  }
  SvgUtils::Bounds shorter = bounds;
  shorter.wallSeconds = 1.5;
  // A stopped process does not end and uses no processor time, so only the bound on elapsed time
  // can catch it.
  const SvgUtils::Rendering stopped = renderAndSignal(SIGSTOP, shorter);
  EXPECT_EQ(stopped.defect, "the SVG renderer did not end within 1.5 s");
  EXPECT_FALSE(stopped.defectIsTheSources);
  // Its own bound on processor time is the picture's doing.
  shorter = bounds;
  shorter.processorSeconds = 1;
  const SvgUtils::Rendering slowed = renderAndSignal(0, shorter);
  EXPECT_EQ(slowed.defect, "it takes too long to render");
  EXPECT_TRUE(slowed.defectIsTheSources);
}

TEST_F(Output, ARendererThatTheSystemGivesTooFewProcessesOrThreadsSaysSoAndBlamesNotThePicture) {
  // The system bounds the threads of a user other than root alone.
  if (geteuid() != 0) GTEST_SKIP() << "Only root may be counted as another user";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A blur is shared among threads that librsvg starts for it once it has begun.
  platform::writeFile(folder / "blurred.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                      R"(<filter id="b"><feGaussianBlur stdDeviation="2"/></filter>)"
                      R"svg(<rect width="20" height="10" filter="url(#b)"/></svg>)svg");
  // Exits with 1 for a bound under which the renderer could not start a thread, 4 for one under
  // which it could not start, 0 for one under which it drew the picture, 2 for any other ending,
  // and 3 where the bound can't be set so.
  const auto renderWithThreads = [&](rlim_t most) {
    // This process runs the test again, with folders of its own, which it removes.
    const auto end = [&](int code) {
      for (const auto* own : {&folder, &temporary}) fs::remove_all(own->path());
      std::_Exit(code);
    };
    // Counted against another user, with the powers that would let it pass the bound taken away
    // from this process and the renderer, and root's access to the files kept.
    const rlimit bound{most, most};
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of this interface splits the sets into two words of 32 bits; both powers dropped
    // here are in the first.
    __user_cap_data_struct powers[2]{};
    // Dropping a power from the bounding set keeps a program started later from gaining it, but
    // leaves this process with it, so the effective set is cleared separately below. Only the real
    // user changes, to 65534: processes are counted by that one, files opened by the effective
    // one.
    if (setrlimit(RLIMIT_NPROC, &bound) != 0 || prctl(PR_CAPBSET_DROP, CAP_SYS_RESOURCE) != 0 ||
        prctl(PR_CAPBSET_DROP, CAP_SYS_ADMIN) != 0 || setresuid(65534, 0, 0) != 0 ||
        syscall(SYS_capget, &header, powers) != 0) {
      end(3);
    }
    powers[0].effective &= ~(1u << CAP_SYS_RESOURCE | 1u << CAP_SYS_ADMIN);
    if (syscall(SYS_capset, &header, powers) != 0) end(3);
    const SvgUtils::Rendering rendering = SvgUtils::render(folder / "blurred.svg", "", 20, 10, 96);
    // `end` does not return, so from here on there is a defect to read.
    if (!rendering.defect) end(rendering.png.empty() ? 2 : 0);
    if (rendering.defectIsTheSources) {
      std::cerr << *rendering.defect << '\n';
      end(2);
    }
    if (rendering.defect == "the SVG renderer could not start a thread") end(1);
    if (rendering.defect ==
        "the SVG renderer could not be started, as the system allows no more processes") {
      end(4);
    }
    std::cerr << *rendering.defect << '\n';
    end(2);
  };
  // From where it can't start, since this process counts already, to where it starts all the
  // threads it would.
  bool anyFailed = false;
  for (rlim_t most = 1; most <= 8; ++most) {
    int code = -1;
    const auto told = [&](int status) {
      // Keeps the exit code for the checks after the death test; an ending by a signal becomes -1
      // and fails.
      code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return code == 0 || code == 1 || code == 3 || code == 4;
    };
    EXPECT_EXIT(renderWithThreads(most), told, "") << "under " << most;
    if (code == 3) GTEST_SKIP() << "This process may not be counted as another user";
    // This process alone uses up a bound of 1, so the renderer can't even be started.
    if (most == 1) {
      EXPECT_EQ(code, 4);
    }
    // Which bound lets the renderer start but not its threads is left open; at least one of them
    // has to.
    anyFailed |= code == 1;
  }
  EXPECT_TRUE(anyFailed);
}

// A PNG that states 16,384 x 16,384 pixels, which a bitmap may have, and holds them all: one bit
// each, which gdk-pixbuf would make three bytes. The number tells one from another.
std::string wholeLargePng(int number) {
  constexpr int kSide = 16384;
  // Made once and shared by all calls, since only the number in the text chunk differs. A row is
  // one filter byte and 2048 bytes of pixels, 33,570,816 bytes in all before compression.
  static const std::string packed = [] {
    std::string rows;
    for (int row = 0; row < kSide; ++row) rows += std::string(1 + kSide / 8, '\0');
    uLongf length = compressBound(rows.size());
    std::string packed(length, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &length,
              reinterpret_cast<const Bytef*>(rows.data()), rows.size(), 9);
    packed.resize(length);
    return packed;
  }();
  const auto chunk = [](const std::string& type, const std::string& data) {
    std::string bytes;
    const auto put = [&](uint32_t word) {
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(word >> shift);
    };
    put(data.size());
    bytes += type + data;
    // The checksum leaves out the four bytes of length in front and covers the type and the data.
    put(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 4), bytes.size() - 4));
    return bytes;
  };
  const std::string header("\0\0\x40\0\0\0\x40\0\x01\x03\0\0\0", 13);  // 1 bit, a palette
  return std::string("\x89PNG\r\n\x1A\n") + chunk("IHDR", header) +
         chunk("PLTE", std::string(3, '\0')) +
         chunk("tEXt", std::string("n\0", 2) + std::to_string(number)) + chunk("IDAT", packed) +
         chunk("IEND", "");
}

TEST_F(Output, NamingWhatTheFiltersLackCostsLittleBesideDrawing) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)";
  // None of these filters is used. Decoded at three bytes a pixel, each picture would take 768
  // MiB, so the rendering succeeds only if looking for what is missing does not unpack them.
  for (int i = 0; i < 100; ++i) {
    svg += "<filter id='u" + std::to_string(i) + "'><feImage href='data:image/png;base64," +
           base64Encode(wholeLargePng(i)) + "'/></filter>";
  }
  svg += R"(<rect width="20" height="10" fill="red"/><filter id="f"><feImage href="missing.png"/>)"
         R"svg(</filter><rect width="10" height="10" filter="url(#f)"/></svg>)svg";
  platform::writeFile(folder / "in.svg", svg);
  const SvgUtils::Rendering rendering = SvgUtils::render(folder / "in.svg", "", 20, 10, 96);
  ASSERT_FALSE(rendering.defect) << *rendering.defect;
  EXPECT_THAT(rendering.leftOut,
              testing::Contains("the image \"missing.png\": only what the picture holds itself "
                                "is read"));
  platform::writeFile(folder / "out.png", rendering.png);
  // The filter covers the left half only, so the right one shows the red rectangle.
  EXPECT_EQ(Bitmap(folder / "out.png").at(15, 5), kRed);
  // An unused filter's SVG picture that takes long to draw, plain and compressed.
  std::string slow = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4000" height="4000">)"
                     R"(<filter id="b"><feGaussianBlur stdDeviation="30"/></filter>)";
  for (int i = 0; i < 60; ++i)
    slow += R"svg(<rect width="4000" height="4000" filter="url(#b)"/>)svg";
  slow += "</svg>";
  SvgUtils::Bounds shorter = SvgUtils::kBounds;
  shorter.processorSeconds = 5;  // drawing it would take a minute
  // The picture sits in a filter that nothing uses, so the short bound on processor time holds
  // only if it is not drawn. Compressing it must make no difference.
  for (const std::string& picture : {slow, gzipped(slow)}) {
    platform::writeFile(
        folder / "in.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><filter id="u">)"
        R"(<feImage href="data:image/svg+xml;base64,)" +
            base64Encode(picture) +
            R"("/></filter><rect width="20" height="10" fill="red"/><filter id="f">)"
            R"svg(<feImage href="missing.png"/></filter><rect width="10" height="10" )svg"
            R"svg(filter="url(#f)"/></svg>)svg");
    const SvgUtils::Rendering drawn = SvgUtils::render(folder / "in.svg", "", 20, 10, 96, shorter);
    ASSERT_FALSE(drawn.defect) << *drawn.defect;
    EXPECT_EQ(drawn.leftOut, std::vector<std::string>{"the image \"missing.png\": only what the "
                                                      "picture holds itself is read"});
  }
}

// Each picture alone is within its own bound, but all of them are more than the renderer may take.
TEST_F(Output, APictureThatTheRenderersMemoryHasNoRoomForIsNamedForItsBound) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers need more memory than the bound leaves";
#endif
  // gdk-pixbuf makes each picture 768 MiB: room for none, which the check finds, or for one of two,
  // which gdk-pixbuf finds.
  for (const auto& [mebibytes, count] : {std::pair{400, 1}, {1300, 2}}) {
    SCOPED_TRACE(mebibytes);
    SvgUtils::Bounds smaller = SvgUtils::kBounds;
    smaller.memoryBytes = std::uintmax_t(mebibytes) << 20;
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                      R"(<rect width="20" height="10" fill="red"/>)";
    for (int i = 0; i < count; ++i) {
      svg += R"(<image width="10" height="10" href="data:image/png;base64,)" +
             base64Encode(wholeLargePng(i)) + R"("/>)";
    }
    platform::writeFile(folder / "in.svg", svg + "</svg>");
    const SvgUtils::Rendering rendering =
        SvgUtils::render(folder / "in.svg", "", 20, 10, 96, smaller);
    ASSERT_FALSE(rendering.defect) << *rendering.defect;
    ASSERT_THAT(rendering.leftOut, testing::SizeIs(1));
    EXPECT_THAT(
        rendering.leftOut[0],
        testing::EndsWith("\": there is not enough memory for it within the " +
                          std::to_string(mebibytes) + " MiB that the SVG renderer may have"));
    platform::writeFile(folder / "out.png", rendering.png);
    // The point lies right of the images, so a missing picture must not cost the rest of the page.
    EXPECT_EQ(Bitmap(folder / "out.png").at(15, 5), kRed);
  }
}

TEST_F(Output, MemoryThatTheRendererLacksIsToldInOneVoiceWhicheverLibraryFindsIt) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers need more memory than the bound leaves";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each mask is drawn on a bitmap of its own, which librsvg keeps while it draws the next.
  std::string masks = R"(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="500">)";
  // Each mask holds a rectangle that uses the next mask, so they are all open at once. At four
  // bytes a pixel a bitmap of 500 x 500 takes 1 MB, and some 420 of them fill the 400 MiB.
  for (int i = 0; i < 3000; ++i) {
    masks += "<mask id='m" + std::to_string(i) + "'><rect width='500' height='500' fill='white' " +
             "mask='url(#m" + std::to_string(i + 1) + ")'/></mask>";
  }
  platform::writeFile(folder / "masks.svg", masks +
                                                "<rect width='500' height='500' "
                                                "mask='url(#m0)'/></svg>");
  // gdk-pixbuf draws a nested SVG at the size it states, and says only that it failed.
  const std::string large = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16384" )"
                            R"(height="16384"><rect width="9" height="9"/></svg>)";
  platform::writeFile(folder / "nested.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                      R"(<rect width="20" height="10" fill="red"/><image width="10" )"
                      R"(height="10" href="data:image/svg+xml;base64,)" +
                          base64Encode(large) + R"("/></svg>)");
  SvgUtils::Bounds smaller = SvgUtils::kBounds;
  smaller.memoryBytes = std::uintmax_t{400} << 20;
  const std::string shortage =
      "there is not enough memory for it within the 400 MiB that the SVG renderer may have";
  const SvgUtils::Rendering masked =
      SvgUtils::render(folder / "masks.svg", "", 500, 500, 96, smaller);
  // The masks belong to the SVG itself, so the shortage refuses the whole of it; for the nested
  // SVG below, the same words explain one picture left out of a page that is drawn.
  EXPECT_EQ(masked.defect, shortage);
  EXPECT_TRUE(masked.defectIsTheSources);
  const SvgUtils::Rendering nested =
      SvgUtils::render(folder / "nested.svg", "", 20, 10, 96, smaller);
  ASSERT_FALSE(nested.defect) << *nested.defect;
  EXPECT_THAT(nested.leftOut, testing::ElementsAre(testing::EndsWith("\": " + shortage)));
  // Under a bound of this process's own that is lower than the renderer's, memory is short for
  // the renderer, not for the picture, which may be drawn the next time.
  const auto renderWithin = [&](rlim_t bytes) {
    const rlimit bound{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_DATA, &bound);
    // Called with the usual bounds, so the lower limit that the renderer inherits from this
    // process is the one that runs out.
    const SvgUtils::Rendering rendering = SvgUtils::render(folder / "masks.svg", "", 500, 500, 96);
    const bool told = rendering.defect == "there is not enough memory for the SVG renderer" &&
                      !rendering.defectIsTheSources;
    for (const auto* own : {&folder, &temporary}) fs::remove_all(own->path());
    std::_Exit(told ? 0 : 1);
  };
  EXPECT_EXIT(renderWithin(std::uintmax_t{400} << 20), testing::ExitedWithCode(0), "");
}

TEST_F(Output, WhatAPictureMakesTheRendererSayNeverPassesForItsOwnEnd) {
  // The XML parser quotes the name of an element that it finds closed out of turn.
  for (const std::string name : {"ThreadPoolBuildError", "std::bad_alloc"}) {
    platform::writeFile(folder / "in.svg",
                        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><a></)" +
                            name + "></svg>");
    const SvgUtils::Rendering rendering = SvgUtils::render(folder / "in.svg", "", 20, 10, 96);
    EXPECT_THAT(rendering.defect, testing::Optional(testing::AllOf(
                                      testing::StartsWith("XML parse error"), HasSubstr(name))));
    EXPECT_TRUE(rendering.defectIsTheSources) << name;
  }
}

TEST_F(Output, AnSvgIsReadOnlyAsFarAsItsBoundAndFromAFileAlone) {
  platform::writeFile(folder / "in.svg", spaciousSvg(kLargestPictureBytes + 1));
  EXPECT_EQ(SvgUtils::render(folder / "in.svg", "", 20, 10, 96).defect,
            "it has more than the 64 MiB that a picture may have");
  platform::writeFile(folder / "in.svg", spaciousSvg(kLargestPictureBytes));
  EXPECT_FALSE(SvgUtils::render(folder / "in.svg", "", 20, 10, 96).defect);
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so the kind of
  // the file has to be found without that wait.
  ASSERT_EQ(mkfifo((folder / "fifo.svg").c_str(), 0600), 0);
  SvgUtils::Bounds shorter = SvgUtils::kBounds;
  shorter.wallSeconds = 20;  // before the mend, it would wait for ever
  const std::pair<fs::path, std::string> kinds[] = {
      {folder / "fifo.svg", "it is a FIFO, not a regular file"},
      {"/dev/zero", "it is a device, not a regular file"},
      {folder.path(), "Is a directory"}};
  // The wording is compared whole, so a run that merely reached its time bound would not pass.
  for (const auto& [source, words] : kinds) {
    EXPECT_EQ(SvgUtils::render(source, "", 20, 10, 96, shorter).defect, words) << source;
  }
}

TEST_F(Output, AnSvgRefusedWholeSaysWhyInShortWords) {
  const auto defectOf = [&](const std::string& body) {
    platform::writeFile(folder / "in.svg",
                        R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                        R"(xmlns:xi="http://www.w3.org/2001/XInclude" width="20" height="10">)" +
                            body + "</svg>");
    return SvgUtils::render(folder / "in.svg", "", 20, 10, 96).defect;
  };
  // Text that is not UTF-8, which librsvg names whole.
  const std::optional<std::string> latin =
      defectOf(R"(<text><xi:include parse="text" href="data:text/plain;base64,)" +
               base64Encode(std::string(300'000, '\xE9')) + R"("/></text>)");
  ASSERT_TRUE(latin);
  // The beginning of the address is enough to recognize the text by; the 300,000 bytes behind it
  // must not end up in the message.
  EXPECT_THAT(*latin, HasSubstr("\"data:text/plain;base64,6enp"));
  EXPECT_LT(latin->size(), 300u);
  // The XML parser quotes a name of up to 50,000 bytes as it stands.
  const std::string name(40'000, 'a');
  // Three ways to have the parser quote the name: a closing tag out of turn, an undefined entity
  // and a repeated attribute.
  for (const std::string& body : {"<" + name + "></g>", "<text>&" + name + ";</text>",
                                  "<rect " + name + "='1' " + name + "='2'/>"}) {
    const std::optional<std::string> defect = defectOf(body);
    ASSERT_TRUE(defect);
    EXPECT_THAT(*defect, HasSubstr(name.substr(0, 50)));
    EXPECT_LT(defect->size(), 300u) << defect->substr(0, 100);
  }
  platform::writeFile(folder / "in.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><image )"
                      R"(width="20" height="10" href="data:image/svg+xml;base64,)" +
                          base64Encode("<svg><" + name + "></g></svg>") + R"("/></svg>)");
  // The same long name inside a nested SVG, whose message must be cut just as short when it is
  // reported as a part left out.
  const SvgUtils::Rendering nested = SvgUtils::render(folder / "in.svg", "", 20, 10, 96);
  ASSERT_EQ(nested.leftOut.size(), 1);
  EXPECT_THAT(nested.leftOut[0], HasSubstr(name.substr(0, 50)));
  EXPECT_LT(nested.leftOut[0].size(), 300u);
  // 12 MB of short elements are read; long ones that follow one another fill what the reader holds.
  std::string shortOnes, longOnes;
  // Both texts come to about 12 MB, 12,000 elements of 1,003 bytes against 40 of some 300,000, so
  // it is the length of the elements and not the total that decides.
  for (int i = 0; i < 12'000; ++i) shortOnes += "<g class='" + std::string(990, 'a') + "'/>";
  for (int i = 0; i < 40; ++i) longOnes += "<g class='" + std::string(300'000, 'a') + "'/>";
  EXPECT_FALSE(defectOf(shortOnes));
  EXPECT_THAT(defectOf(longOnes),
              testing::Optional(testing::StartsWith(
                  "its XML reader holds at most 10 MB at once, and the long elements in it, such "
                  "as photographs, may fill that when they follow one another. XML parse error")));
}

TEST_F(Output, ACompressedSvgIsMeasuredByTheTextThatItInflatesTo) {
  // The compressed files are about equally small; one inflates to exactly the bound, which is
  // still allowed, and the other to one byte more.
  for (const size_t length : {kLargestPictureBytes, kLargestPictureBytes + 1}) {
    platform::writeFile(folder / "in.svg", gzipped(spaciousSvg(length)));
    const SvgUtils::Rendering rendering = SvgUtils::render(folder / "in.svg", "", 20, 10, 96);
    if (length > kLargestPictureBytes) {
      EXPECT_EQ(rendering.defect, "it inflates to more than the 64 MiB that a picture may have");
      continue;
    }
    ASSERT_FALSE(rendering.defect) << *rendering.defect;
    platform::writeFile(folder / "out.png", rendering.png);
    EXPECT_EQ(Bitmap(folder / "out.png").at(10, 5), kRed);
  }
}

TEST_F(Output, ACompressedSvgNamesTheStylesheetsOutsideItWhereverItsTextIsCut) {
  constexpr size_t kPiece = 1 << 16;  // that it is inflated in
  const std::string rules[] = {R"(<?xml-stylesheet href="green.css" type="text/css"?>)",
                               R"(<style>@import "green.css";</style>)"};
  for (const std::string& rule : rules) {
    for (const size_t cut : {1, 4, 8, 13}) {
      std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)";
      const size_t mark = rule.find_first_of("x@");  // of the words looked for
      // The padding puts the mark exactly `cut` characters before the end of the first piece. With
      // a cut of 1 only the "x" or "@" is in it, and the rest of the word arrives with the next.
      text += std::string(kPiece - cut - mark - text.size(), ' ') + rule + "</svg>";
      platform::writeFile(folder / "in.svg", gzipped(text));
      const SvgUtils::Rendering rendering = SvgUtils::render(folder / "in.svg", "", 20, 10, 96);
      ASSERT_FALSE(rendering.defect) << *rendering.defect;
      EXPECT_EQ(rendering.leftOut,
                std::vector<std::string>{"the stylesheet \"green.css\": only "
                                         "what the picture holds itself is read"})
          << rule << cut;
    }
  }
}

TEST_F(Output, AnSvgThatOverflowsTheRenderersStackEndsNothingElse) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg"><defs>)";
  // Each element refers to the next, so resolving the first means going 30,000 levels deep. Only
  // the renderer's process may end by that: the test itself has to go on and get a defect.
  for (int link = 0; link < 30'000; ++link) {
    svg += "<use id='u" + std::to_string(link) + "' href='#u" + std::to_string(link + 1) + "'/>";
  }
  platform::writeFile(folder / "chain.svg", svg + "</defs><use href='#u0'/></svg>");
  EXPECT_TRUE(SvgUtils::render(folder / "chain.svg", "", 10, 10, 96).defect);
}

TEST_F(Output, AnUnreadableSvgIsPassedOverButAnUnwritableTargetIsNot) {
  platform::writeFile(folder / "broken.svg", "<svg");
  platform::writeFile(folder / "empty.svg", "");
  // A source that is missing, malformed, empty or a folder raises no exception here; the only sign
  // is that no output file appears.
  for (const char* source : {"missing.svg", "broken.svg", "empty.svg", "."}) {
    SvgUtils::SvgToRaster(folder / source, folder / "out.png", "", 10, 10, 96);
    EXPECT_FALSE(fs::exists(folder / "out.png")) << source;
  }
  // The sound SVG is written first, so the failure can come only from the target, which takes no
  // data. The same file serves the next check, where a width of 0 throws instead of being returned
  // as a defect.
  EXPECT_THROW(SvgUtils::SvgToRaster(write<SVGWriteOptions>("a.svg"), "/dev/full", "", 10, 10, 96),
               std::runtime_error);
  EXPECT_THROW(SvgUtils::render(folder / "a.svg", "", 0, 10, 96), std::runtime_error);
}

}  // namespace
}  // namespace SnapshotLib::test
