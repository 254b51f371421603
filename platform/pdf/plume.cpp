/*
 * Draws a PDF page with cairo and Pango behind free functions that share one current page per
 * thread. plumeCreatePDF keeps the path, plumeAddPage2 makes the page, and the drawing calls then
 * use the pen, brush and font last chosen on it. The PDF gathers in memory, and plumeSavePDF
 * completes it and writes the file. Positions are in millimetres from the current origin, with y
 * pointing up. Without a page the drawing calls do nothing, while saving throws.
 */
#include "platform/pdf/plume.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <new>
#include <numbers>
#include <stdexcept>
#include <unordered_map>

#include "platform/base/bounded_reading.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/pdf/picture.h"

namespace {

using platform::CairoContext;
using platform::CairoSurface;
using platform::GObjectHandle;

// A point is 1/72 inch and an inch 25.4 mm, so a width of 210 mm becomes about 595.3 points.
constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kDegree = std::numbers::pi / 180;
constexpr double kMiterLimit = 4;  // as in SVG, so that sharp corners look the same in both
constexpr int kBoldStyle = 2;
// Text is laid out at this size and then scaled, which keeps Pango's rounding out of sight.
constexpr double kLayoutSize = 100;
// A factor below this draws nothing visible, and cairo would fail the page as it nears zero.
constexpr double kLeastScale = 1e-9;

struct Color {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;
};

struct Pen {
  double width = 0;
  Color color;
};

struct Font {
  double size = 0;
  bool bold = false;
};

// The pens, brushes or fonts of a page, and the one in use.
template <class Tool>
class Toolbox {
 public:
  void define(int number, const Tool& tool) { defined_[number] = tool; }
  // An unknown number leaves the tool in use as it was. The tool is copied, so defining its number
  // again changes nothing until the next use.
  void use(int number) {
    if (const auto found = defined_.find(number); found != defined_.end()) inUse_ = found->second;
  }
  const Tool& inUse() const { return inUse_; }

 private:
  std::unordered_map<int, Tool> defined_;
  Tool inUse_;
};

// Changes to the coordinate system end with this object; the current path stays.
class LocalState {
 public:
  explicit LocalState(cairo_t* context) : context_(context) { cairo_save(context_); }
  ~LocalState() { cairo_restore(context_); }
  LocalState(const LocalState&) = delete;
  LocalState& operator=(const LocalState&) = delete;

 private:
  cairo_t* context_;
};

// Hinting and rounding are off so that glyph widths stay in proportion when drawText scales the
// line down. The layout keeps its own reference to the context and its own copy of the font, so
// both handles may let go here.
GObjectHandle<PangoLayout> layOutLine(const std::string& text, bool bold) {
  const GObjectHandle<PangoContext> context(
      pango_font_map_create_context(pango_cairo_font_map_get_default()));
  const platform::Handle<cairo_font_options_t, cairo_font_options_destroy> unhinted(
      cairo_font_options_create());
  cairo_font_options_set_hint_style(unhinted.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(unhinted.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context.get(), unhinted.get());
  pango_context_set_round_glyph_positions(context.get(), false);

  const platform::Handle<PangoFontDescription, pango_font_description_free> font(
      pango_font_description_from_string(bold ? "Sans Bold" : "Sans"));
  // An absolute size does not depend on the font map's resolution, so the scale in drawText can
  // count on exactly kLayoutSize units.
  pango_font_description_set_absolute_size(font.get(), kLayoutSize * PANGO_SCALE);

  GObjectHandle<PangoLayout> layout(pango_layout_new(context.get()));
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_single_paragraph_mode(layout.get(), true);
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  return layout;
}

class Page {
 public:
  Page(int dpi, double width, double height)
      : surface_(cairo_pdf_surface_create_for_stream(collect, &bytes_, width * kPointsPerMillimetre,
                                                     height * kPointsPerMillimetre)),
        context_(cairo_create(surface_.get())) {
    // Matters only for what cairo has to rasterize; zero or less keeps cairo's default.
    if (dpi > 0) cairo_surface_set_fallback_resolution(surface_.get(), dpi, dpi);
    // Turns cairo's y, which points down from the top, into one that points up from the bottom.
    // The scale comes first, so the shift is in millimetres: on a page 297 high, y = 0 lands at
    // 297 mm from the top and y = 297 at the top.
    cairo_scale(context(), kPointsPerMillimetre, -kPointsPerMillimetre);
    cairo_translate(context(), 0, -height);
    cairo_get_matrix(context(), &pageSpace_);
    cairo_set_miter_limit(context(), kMiterLimit);
  }

  cairo_t* context() const { return context_.get(); }

  // Starts from the page's own matrix, so origins replace each other: (10, 20) and then (5, 5)
  // gives (5, 5), not (15, 25).
  void setOrigin(double x, double y) {
    cairo_set_matrix(context(), &pageSpace_);
    cairo_translate(context(), x, y);
  }

  // Reads two numbers per point. Without a current point, cairo_line_to only sets one, so the path
  // must be empty on entry; the stroke that ends each shape sees to that.
  void trace(int count, const double* coordinates) {
    for (int i = 0; i < count; ++i) {
      cairo_line_to(context(), coordinates[2 * i], coordinates[2 * i + 1]);
    }
  }

  void traceEllipse(double centreX, double centreY, double width, double height) {
    // Negated so that NaN is turned away as well. The path then stays empty, and the caller's fill
    // and outline draw nothing.
    if (!(width > kLeastScale && height > kLeastScale)) return;
    const LocalState state(context());
    cairo_translate(context(), centreX, centreY);
    // A unit circle is stretched to half the sizes: 40 by 20 gives radii 20 and 10. The stretch
    // ends with this method, before the path is stroked, or the pen would come out thicker one way
    // than the other.
    cairo_scale(context(), width / 2, height / 2);
    cairo_arc(context(), 0, 0, 1, 0, 360 * kDegree);
  }

  void outlinePath() {
    setColor(pens.inUse().color);
    cairo_set_line_width(context(), pens.inUse().width);
    cairo_stroke(context());
  }

  // The fill keeps the path for the outline, which is drawn second so that the brush does not
  // cover the inner half of the line. The stroke then clears the path for the next shape.
  void fillAndOutlinePath() {
    cairo_close_path(context());
    setColor(brushes.inUse());
    cairo_fill_preserve(context());
    outlinePath();
  }

  void drawText(double x, double y, const std::string& text) {
    // Font sizes are in points and the page is in millimetres: size 12 is about 4.23 mm, which
    // makes the scale about 0.0423 for a layout of 100 units.
    const double scale = fonts.inUse().size / kPointsPerMillimetre / kLayoutSize;
    if (!(scale > kLeastScale)) return;
    const GObjectHandle<PangoLayout> layout = layOutLine(text, fonts.inUse().bold);
    const LocalState state(context());
    cairo_translate(context(), x, y);
    // Pango expects y to point down, so it is flipped back; otherwise the text would stand
    // mirrored.
    cairo_scale(context(), scale, -scale);
    setColor(brushes.inUse());
    // The point (x, y) is the left end of the baseline. The line belongs to the layout, which must
    // live until it is drawn.
    pango_cairo_show_layout_line(context(), pango_layout_get_line_readonly(layout.get(), 0));
    // Drops any current point the text leaves, from which the next trace would draw a line.
    cairo_new_path(context());
  }

  void drawPicture(cairo_surface_t* picture, double left, double bottom, double width,
                   double height) {
    const double columns = cairo_image_surface_get_width(picture);
    const double rows = cairo_image_surface_get_height(picture);
    // The smaller ratio fits the whole picture in undistorted: 400 by 200 pixels in a box of 100
    // by 100 get 0.25, thus 100 by 50, centred in the box.
    const double scale = std::min(width / columns, height / rows);
    if (!(scale > kLeastScale)) return;
    const LocalState state(context());
    cairo_translate(context(), left + width / 2, bottom + height / 2);
    cairo_scale(context(), scale, -scale);
    // Offsets count in pixels here, and half the size each way puts the picture's middle on the
    // origin.
    cairo_set_source_surface(context(), picture, -columns / 2, -rows / 2);
    cairo_paint(context());
  }

  // Completes bytes(). cairo keeps its first error, so this reports any from the whole page.
  cairo_status_t finish() {
    const cairo_status_t drawing = cairo_status(context());
    cairo_surface_finish(surface_.get());
    return drawing != CAIRO_STATUS_SUCCESS ? drawing : cairo_surface_status(surface_.get());
  }

  const std::string& bytes() const { return bytes_; }

  Toolbox<Pen> pens;
  Toolbox<Color> brushes;
  Toolbox<Font> fonts;

 private:
  // An exception must not pass through cairo's C code, so short memory goes back as a status,
  // which finish reports.
  static cairo_status_t collect(void* bytes, const unsigned char* data, unsigned length) try {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }

  void setColor(const Color& color) {
    cairo_set_source_rgba(context(), color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0);
  }

  std::string bytes_;  // outlives the surface, which writes to it until it is destroyed
  CairoSurface surface_;
  CairoContext context_;
  cairo_matrix_t pageSpace_;
};

// Per thread, so all calls for one document must come from the same thread.
thread_local std::string documentPath;
thread_local std::unique_ptr<Page> page;

}  // namespace

void plumeCreatePDF(const char16_t* path, int) {
  documentPath = platform::toUtf8(path);
  page.reset();
}

// A further call replaces the current page together with its pens, brushes and fonts. A size that
// is not above zero, NaN included, leaves things as they are.
void plumeAddPage2(int dpi, double width, double height, int) {
  if (width > 0 && height > 0) page = std::make_unique<Page>(dpi, width, height);
}

void plumeSavePDF() {
  // Taken out first, so the page is gone even when saving throws, and drawing again needs a new
  // page.
  const std::unique_ptr<Page> last = std::move(page);
  if (!last) throw platform::writeError(documentPath, "the document has no page");
  // CAIRO_STATUS_SUCCESS is 0, so any other status enters here.
  if (const cairo_status_t status = last->finish()) {
    throw platform::writeError(documentPath, cairo_status_to_string(status));
  }
  platform::writeFile(documentPath, last->bytes());
}

void plumeVIStart(double x, double y) {
  if (page) page->setOrigin(x, y);
}

void plumeVIStop() {
  if (page) page->setOrigin(0, 0);
}

void plumeVICreatePen(int number, double width, int, int red, int green, int blue, int alpha) {
  if (page) page->pens.define(number, {width, {red, green, blue, alpha}});
}

void plumeVIUsePen(int number) {
  if (page) page->pens.use(number);
}

void plumeVICreateBrush(int number, int red, int green, int blue, int alpha) {
  if (page) page->brushes.define(number, {red, green, blue, alpha});
}

void plumeVIUseBrush(int number) {
  if (page) page->brushes.use(number);
}

void plumeVICreateFont(int number, int, int style, double size) {
  // Any style but kBoldStyle gives the regular face.
  if (page) page->fonts.define(number, {size, style == kBoldStyle});
}

void plumeVIUseFont(int number) {
  if (page) page->fonts.use(number);
}

void plumeVIAddRectangle(double left, double bottom, double width, double height) {
  if (!page) return;
  cairo_rectangle(page->context(), left, bottom, width, height);
  page->fillAndOutlinePath();
}

void plumeVIAddEllipse(double centreX, double centreY, double width, double height, double) {
  if (!page) return;
  page->traceEllipse(centreX, centreY, width, height);
  page->fillAndOutlinePath();
}

void plumeVIAddPolygon(int count, const double* coordinates) {
  if (!page) return;
  page->trace(count, coordinates);
  page->fillAndOutlinePath();
}

void plumeVIAddArc(double centreX, double centreY, double radius, double start, double sweep) {
  if (!page) return;
  // cairo_arc raises the end by full turns until it is past the start. From 90 with a sweep of -30
  // it would run on to 420, the long way round, where cairo_arc_negative goes back to 60.
  const auto traceArc = sweep < 0 ? cairo_arc_negative : cairo_arc;
  traceArc(page->context(), centreX, centreY, radius, start * kDegree, (start + sweep) * kDegree);
  page->outlinePath();
}

void plumeVIAddPolyline(int count, const double* coordinates) {
  if (!page) return;
  page->trace(count, coordinates);
  page->outlinePath();
}

void plumeVIAddCounturPolyline(int count, const double* coordinates) {
  if (!page) return;
  page->trace(count, coordinates);
  cairo_close_path(page->context());
  page->outlinePath();
}

void plumeVIAddText(double x, double y, double, const char16_t* text, double, double) {
  if (page) page->drawText(x, y, platform::toUtf8(text));
}

void plumeAddRasterImg(double left, double bottom, const char16_t* path, double width,
                       double height) {
  if (!page) return;
  // PictureBeyondMemory is also an UnreadablePicture, so its handler has to come first, or short
  // memory would be passed over like a damaged file.
  try {
    const CairoSurface picture = platform::decodePicture(
        platform::readFileUpTo(platform::toUtf8(path), platform::kLargestPictureBytes)
            .value_or(""));
    page->drawPicture(picture.get(), left, bottom, width, height);
  } catch (const platform::PictureBeyondMemory&) {
    throw std::bad_alloc();                       // The page would lack a picture that it has.
  } catch (const platform::UnreadablePicture&) {  // It draws nothing.
  }
}
