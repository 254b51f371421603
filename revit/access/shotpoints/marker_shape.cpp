/*
 * Draws a marker around the eye point as a list of curves and one arrow-head face. The constructor
 * of MarkerDrawing derives the sideways vector and the line of sight, the add methods append to a
 * common list, and finish moves that list out, after which the drawing is spent. Curves and face
 * carry the ids remembered by CustomGraphicsStyles, so these must have been updated for the target
 * document beforehand.
 */
#include "revit/access/shotpoints/marker_shape.h"

#include "platform/host/geometry/tessellated_shape_builder.h"
#include "revit/access/shotpoints/custom_graphics_styles.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

using Host::Arc;
using Host::Curve;
using Host::Line;
using Host::XYZ;
using Styles = Utils::CustomGraphicsStyles;

// Lengths are in feet.
constexpr double kAxisLength = 7;
// A half length, as lineThroughEye extends both ways: a view-up of length 1 gives a line of 28/3,
// about 9.33 feet.
constexpr double kUpAxisLength = 14.0 / 3;
// Here and in the rectangle sizes the largest entry must stay last, because the dome is built on
// the frame drawn last.
constexpr double kCircleRadii[] = {1, 2, 3};
constexpr Host::UV kRectangleHalfSizes[] = {{1, 0.5}, {2, 1}, {3, 2}};

// Shares of the line that they lie on.
constexpr double kArrowHeadShare = 0.2;
constexpr double kCircularDomeShare = 0.2;
constexpr double kRectangularDomeShare = 0.3;

class MarkerDrawing {
 public:
  // The sideways vector is direction x view-up: (0, 1, 0) and (0, 0, 1) give (1, 0, 0), the
  // viewer's right. Parallel vectors give zero, from which no line can be made.
  explicit MarkerDrawing(const ShotpointCreationOptions& options)
      : eye_(options.Position()),
        up_(options.ViewUp()),
        across_(options.Direction().Cross(up_)),
        sight_(Line::CreateBound(eye_, eye_ + kAxisLength * options.Direction())) {}

  void addAxes() {
    add(sight_, Styles::ZAxeGraphicsStyleId());
    add(lineThroughEye(kAxisLength * across_), Styles::YAxeGraphicsStyleId());
    add(lineThroughEye(kUpAxisLength * up_), Styles::XAxeGraphicsStyleId());
  }

  void addArrowHead() {
    const XYZ& tip = sight_.GetEndPoint(1);
    // Goes a fifth of the way from the tip towards the given point. For perpendicular unit vectors
    // the barbs lie 1.4 feet behind the tip and about 0.93 feet above and below the line of sight.
    const auto barbTowards = [&](const XYZ& point) {
      return Line::CreateBound(tip, point).Evaluate(kArrowHeadShare);
    };
    Host::TessellatedShapeBuilder builder;
    // A single triangle encloses no volume, so the face set is not declared a solid.
    builder.OpenFaceSet(false);
    builder.AddFace(
        {{tip, barbTowards(eye_ - kUpAxisLength * up_), barbTowards(eye_ + kUpAxisLength * up_)},
         Styles::ArrowMaterialId()});
    builder.CloseFaceSet();
    builder.SetTarget(Host::TessellatedShapeTarget::AnyGeometry);
    builder.SetFallback(Host::TessellatedShapeFallback::KeepValidFaces);
    const auto [objects, hasInvalidData] = builder.Build();
    // On invalid data the marker is left without its arrow head rather than failing altogether.
    if (!hasInvalidData) shape_.insert(shape_.end(), objects.begin(), objects.end());
  }

  void addCircularFrame() {
    // Declared outside the loop because the dome needs the values of the last, outermost circle.
    XYZ up;
    XYZ across;
    for (const double radius : kCircleRadii) {
      // Normalized, so that the radius is exact even if the vectors are not of length 1.
      up = radius * up_.Normalized();
      across = radius * across_.Normalized();
      // An arc runs between two end points through a third, so a circle takes two halves, both
      // from bottom to top.
      add(Arc::Create(eye_ - up, eye_ + up, eye_ - across));
      add(Arc::Create(eye_ - up, eye_ + up, eye_ + across));
    }
    addDome(up, -across, kCircularDomeShare);
  }

  void addRectangularFrame() {
    XYZ up;
    XYZ across;
    for (const auto& [halfWidth, halfHeight] : kRectangleHalfSizes) {
      up = halfHeight * up_;
      across = halfWidth * across_;
      addRectangle(across, up);
    }
    // The sum and the difference are the half diagonals of the outermost rectangle, so the arcs
    // join opposite corners. With a direction of length 1 they cross 0.3 * 7 = 2.1 feet in front
    // of the eye.
    addDome(across + up, across - up, kRectangularDomeShare);
  }

  Host::GeometryElement finish() && { return std::move(shape_); }

 private:
  Curve lineThroughEye(const XYZ& half) const {
    return Line::CreateBound(eye_ - half, eye_ + half);
  }

  void addRectangle(const XYZ& across, const XYZ& up) {
    const Curve left = Line::CreateBound(eye_ - across - up, eye_ - across + up);
    const Curve right = Line::CreateBound(eye_ + across - up, eye_ + across + up);
    add(left);
    add(right);
    // Both sides run upwards, so their end points 0 make the bottom edge and their end points 1
    // the top edge.
    add(Line::CreateBound(left.GetEndPoint(0), right.GetEndPoint(0)));
    add(Line::CreateBound(left.GetEndPoint(1), right.GetEndPoint(1)));
  }

  // Two arcs that span the outermost frame and cross on the line of sight.
  void addDome(const XYZ& firstHalfSpan, const XYZ& secondHalfSpan, double heightShare) {
    for (const XYZ& half : {firstHalfSpan, secondHalfSpan}) {
      add(Arc::Create(eye_ - half, eye_ + half, sight_.Evaluate(heightShare)));
    }
  }

  // The default style is looked up anew at each call, and so follows the latest update.
  void add(Curve curve, Host::ElementId styleId = Styles::OtherLinesGraphicsStyleId()) {
    curve.SetGraphicsStyleId(styleId);
    shape_.emplace_back(curve);
  }

  // The order of declaration matters: across_ and sight_ are initialised from eye_ and up_.
  XYZ eye_;
  XYZ up_;
  XYZ across_;
  Curve sight_;
  Host::GeometryElement shape_;
};

}  // namespace

Host::GeometryElement markerShape(const ShotpointCreationOptions& options) {
  MarkerDrawing drawing(options);
  drawing.addAxes();
  drawing.addArrowHead();
  // Any projection other than the rectangular one gets the circular frame.
  if (options.Projection() == ShotpointCreationOptions::kRectangularProjection) {
    drawing.addRectangularFrame();
  } else {
    drawing.addCircularFrame();
  }
  return std::move(drawing).finish();
}

}  // namespace Vantel::Revit::OmbrixAPI
