// How a shot becomes a graphic.

#include "drawing/graphic/graphic.h"
#include "drawing/graphic/make.h"
#include "model/shot/shot.h"

namespace SnapshotLib::Drawing {
namespace {

using Base::ViewDisplayStyle;
using Geometry::Region2d;

// Marks a region without a brush or pen number. Real numbers count from 1, which is why the
// lookups subtract 1.
constexpr int kNoNumber = -1;
constexpr double kFillEdgeWeight = 0.001;
const GraphicColor kDefaultFill(128, 128, 128, 128);
const GraphicPen kDefaultPen(1.0, kBlack);

// Paints one region after another into the graphic. It holds references to the shot and the
// graphic, so both must outlive it. The working vectors describe the current region alone and are
// refilled by each call of `paint`.
class ShotPainter {
 public:
  ShotPainter(const Shot::Shot2d& shot, double size, Graphic& graphic)
      : shot_(shot),
        style_(shot.getView()->getDisplayStyle()),
        halfSize_(size / 2),
        graphic_(graphic) {}

  void paint(const Region2d& region) {
    const GraphicColor fill = fillColor(region);
    const GraphicPen pen = outlinePen(region);
    mapCorners(region);
    // Needs the corners mapped first, because it sizes its flags by them; the outline and the fill
    // then read both.
    markDockingEdges(region);
    addOutline(pen);
    if (style_ != ViewDisplayStyle::Frame) addFill(fill);
  }

 private:
  GraphicColor fillColor(const Region2d& region) const {
    // An override colour wins over the brush. The default serves both a region without a brush
    // number and a number for which no brush is found.
    if (const auto color = region.getOverrideColor()) return toGraphicColor(*color);
    const int number = region.getBrushNumber();
    const Base::Brush* brush =
        number == kNoNumber ? nullptr : shot_.getBrushes()->getBrush(number - 1);
    return brush ? toGraphicColor(*brush) : kDefaultFill;
  }

  GraphicPen outlinePen(const Region2d& region) const {
    const int number = region.getPenNumber();
    const Base::Pen* pen = number == kNoNumber ? nullptr : shot_.getPens()->getPen(number - 1);
    return pen ? GraphicPen(pen->getWidth(), toGraphicColor(*pen)) : kDefaultPen;
  }

  // The shot's y grows upward, the drawing's downward.
  void mapCorners(const Region2d& region) {
    corners_.clear();
    for (const int number : *region.getPoints()) {
      const Geometry::Point2d& point = *shot_.getPoints()->getPoint(number - 1);
      // Maps -1..1 to 0..size. With a size of 100, (0, 0) becomes (50, 50) and (1, 1) becomes
      // (100, 0), the top-right corner.
      corners_.emplace_back(point.getX() * halfSize_ + halfSize_,
                            -point.getY() * halfSize_ + halfSize_);
    }
  }

  void markDockingEdges(const Region2d& region) {
    isDocking_.assign(corners_.size(), false);
    if (!region.getDockingEdges()) return;
    for (const int edge : *region.getDockingEdges()) {
      // Edges count from 1 and edge n starts at corner n. Numbers outside the region's edges are
      // ignored, as they would write past the flags.
      if (edge >= 1 && edge <= std::ssize(corners_)) isDocking_[edge - 1] = true;
    }
  }

  // One curve for each run of edges between docking edges.
  void addOutline(const GraphicPen& pen) {
    const size_t count = corners_.size();
    // Goes one step past the last corner to come back to the first. In a square whose second edge
    // is docking, the runs are corners 1, 2 and corners 3, 4, 1. With no docking edge there is one
    // closed run of five points; with docking edges alone, each run has a single point and is
    // dropped.
    for (size_t corner = 0; corner <= count; ++corner) {
      run_.push_back(corners_[corner % count]);
      if (corner < count && !isDocking_[corner]) continue;
      if (run_.size() >= 2) graphic_.addCurve(makeCurve(run_, pen));
      run_.clear();
    }
  }

  void addFill(GraphicColor color) {
    if (style_ == ViewDisplayStyle::Translucent) {
      // Halves the opacity in whole numbers, so the default fill goes from 128 to 64.
      color = {color.r(), color.g(), color.b(), color.a() / 2};
    }
    const auto polygon = makeOutlined<GraphicPolygon>(GraphicPen(kFillEdgeWeight, color));
    polygon->setBrush(makeBrush(color));
    polygon->setPoints(corners_);
    graphic_.addPolygon(polygon);
  }

  const Shot::Shot2d& shot_;
  ViewDisplayStyle style_;
  double halfSize_;
  Graphic& graphic_;

  // Of the region in hand; members so that their memory is reused.
  std::vector<GraphicPoint> corners_;
  std::vector<bool> isDocking_;  // by the corner at which the edge starts
  std::vector<GraphicPoint> run_;
};

}  // namespace

Graphic::Graphic(void* shot, double size) {
  // The cast is unchecked: the pointer must be null or point to a Shot2d. Null, or a shot without
  // regions, gives an empty graphic.
  const auto* source = static_cast<const Shot::Shot2d*>(shot);
  if (!source || !source->getRegions()) return;
  ShotPainter painter(*source, size, *this);
  for (const Region2d* region : *source->getRegions()) {
    // Fewer than three corners make no area, so such regions are skipped, outline included.
    if (region && region->getPoints() && region->getPoints()->size() >= 3) painter.paint(*region);
  }
}

}  // namespace SnapshotLib::Drawing
