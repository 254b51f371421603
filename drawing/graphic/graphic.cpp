/*
 * Keeps a drawing's primitives in one list in drawing order, with a further list of plain pointers
 * for each kind, and turns them into SVG, painted shapes or PDF. The add methods share one
 * template that fills both lists. The output methods scale the primitives in place before asking
 * for their form, so a second output starts from the sizes that the first one left.
 */
#include "drawing/graphic/graphic.h"

#include <cassert>

#include "drawing/svg/shapes.h"
#include "model/json/node.h"

namespace SnapshotLib::Drawing {
namespace {

// What a graphic's shapes inherit.
const svg::Fill kGroupFill;
const svg::Stroke kGroupStroke(0.001, svg::Color::Black);

}  // namespace

template <class Primitive>
void Graphic::add(PrimitiveRef<Primitive> primitive, std::vector<Primitive*>& ofItsKind) {
  assert(primitive.pointer);
  // Must come before the move, which leaves primitive.pointer null.
  ofItsKind.push_back(primitive.pointer.get());
  primitives_.push_back(std::move(primitive.pointer));
}

void Graphic::addRect(PrimitiveRef<GraphicRectangle> rectangle) {
  add(std::move(rectangle), rectangles_);
}

void Graphic::addCurve(PrimitiveRef<GraphicCurve> curve) { add(std::move(curve), curves_); }

void Graphic::addText(PrimitiveRef<GraphicText> text) { add(std::move(text), texts_); }

void Graphic::addElipse(PrimitiveRef<GraphicEllipse> ellipse) {
  add(std::move(ellipse), ellipses_);
}

void Graphic::addPolygon(PrimitiveRef<GraphicPolygon> polygon) {
  add(std::move(polygon), polygons_);
}

void Graphic::addImage(PrimitiveRef<GraphicRasterImage> image) { add(std::move(image), images_); }

void Graphic::scale(double factor) const {
  for (const auto& primitive : primitives_) primitive->scale(factor);
}

void Graphic::translate(const GraphicPoint& offset) const {
  for (const auto& primitive : primitives_) primitive->translate(offset);
}

// Each primitive calls the add method of its own kind on the copy, so the lists by kind are filled
// along with the drawing order.
Graphic Graphic::copy() const {
  Graphic copy;
  for (const auto& primitive : primitives_) primitive->addCopyTo(copy);
  return copy;
}

// Copies as exactly this class; a class derived from it needs its own override to be copied whole.
void GraphicRectangle::addCopyTo(Graphic& graphic) const {
  graphic.addRect(std::make_shared<GraphicRectangle>(*this));
}

void GraphicEllipse::addCopyTo(Graphic& graphic) const {
  graphic.addElipse(std::make_shared<GraphicEllipse>(*this));
}

void GraphicCurve::addCopyTo(Graphic& graphic) const {
  graphic.addCurve(std::make_shared<GraphicCurve>(*this));
}

void GraphicPolygon::addCopyTo(Graphic& graphic) const {
  graphic.addPolygon(std::make_shared<GraphicPolygon>(*this));
}

void GraphicText::addCopyTo(Graphic& graphic) const {
  graphic.addText(std::make_shared<GraphicText>(*this));
}

void GraphicRasterImage::addCopyTo(Graphic& graphic) const {
  graphic.addImage(std::make_shared<GraphicRasterImage>(*this));
}

JsonDoc::Node Graphic::toJson() const { return JsonDoc::object(); }

bool Graphic::parse(const JsonDoc::Node&) { return true; }

// A shape is built from the coordinates as they stand, so the scaling comes first. A primitive
// without a shape is scaled all the same, and one that was added twice is scaled twice.
template <class Visit>
void Graphic::forEachShape(double scaleX, double scaleY, Visit visit) const {
  for (const auto& primitive : primitives_) {
    primitive->scaleX(scaleX);
    primitive->scaleY(scaleY);
    if (auto shape = primitive->toSvg()) visit(std::move(shape));
  }
}

std::unique_ptr<svg::Group> Graphic::toSvg(double scaleX, double scaleY) const {
  auto group = std::make_unique<svg::Group>(kGroupFill, kGroupStroke);
  forEachShape(scaleX, scaleY,
               [&](std::unique_ptr<svg::Shape> shape) { group->append(std::move(shape)); });
  return group;
}

void Graphic::paint(double scaleX, double scaleY, const svg::Layout& layout,
                    svg::Painter& painter) const {
  forEachShape(scaleX, scaleY, [&](std::unique_ptr<svg::Shape> shape) {
    // No group is built here, so the fill and stroke that shapes would inherit from it are handed
    // to each one.
    shape->paint(painter, layout, kGroupFill, kGroupStroke);
  });
}

void Graphic::toPdf(double pageHeight, double scaleX, double scaleY, int& penCounter,
                    int& brushCounter, int& fontCounter) const {
  for (const auto& primitive : primitives_) {
    primitive->scaleX(scaleX);
    // PDF's y axis points up, so y is mirrored and then lifted by the page height: with a height
    // of 800 and a scale of 2, y = 100 becomes -200 and then 600. Translating first would scale
    // the page height too.
    primitive->scaleY(-scaleY);
    primitive->translate({0, pageHeight});
    // The primitive takes the brush counter before the pen counter, the reverse of this method's
    // own order. All are int&, so the compiler would not notice a mix-up.
    primitive->toPdf(brushCounter, penCounter, fontCounter);
  }
}

}  // namespace SnapshotLib::Drawing
