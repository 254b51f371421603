#pragma once

#include <memory>
#include <vector>

#include "drawing/graphic/primitives.h"
#include "drawing/graphic/raster_image.h"

namespace svg {
class Group;
class Painter;
struct Layout;
}  // namespace svg

namespace SnapshotLib::Images {
class ImageWriter;
}

namespace SnapshotLib::Drawing {

// A primitive on its way into a graphic; never null. Given as a shared pointer, it is freed with
// its last user. Given as a plain pointer, it stays the caller's and must outlive the graphic and
// its copies.
template <class Primitive>
struct PrimitiveRef {
  PrimitiveRef(std::shared_ptr<Primitive> shared) : pointer(std::move(shared)) {}
  PrimitiveRef(Primitive* borrowed) : pointer(std::shared_ptr<Primitive>(), borrowed) {}

  std::shared_ptr<Primitive> pointer;
};

// Primitives in drawing order: later ones lie on top. Copies share the primitives, so moving,
// scaling or writing one graphic changes them all, and they belong to one thread at a time.
class Graphic {
 public:
  Graphic() = default;
  // Draws a Shot::Shot2d, whose view must be set, into the square from 0 to `size`: region by
  // region, the outline and then the fill. A null shot gives an empty graphic. Throws
  // std::out_of_range for a brush, pen or point number that is not in the shot's lists.
  Graphic(void* shot, double size);

  void addRect(PrimitiveRef<GraphicRectangle> rectangle);
  void addCurve(PrimitiveRef<GraphicCurve> curve);
  void addText(PrimitiveRef<GraphicText> text);
  void addElipse(PrimitiveRef<GraphicEllipse> ellipse);
  void addPolygon(PrimitiveRef<GraphicPolygon> polygon);
  void addImage(PrimitiveRef<GraphicRasterImage> image);

  const std::vector<GraphicRectangle*>& getRects() const { return rectangles_; }
  const std::vector<GraphicCurve*>& getCurves() const { return curves_; }
  const std::vector<GraphicText*>& getTexts() const { return texts_; }
  const std::vector<GraphicEllipse*>& getElipses() const { return ellipses_; }
  const std::vector<GraphicPolygon*>& getPolygons() const { return polygons_; }
  const std::vector<GraphicRasterImage*>& getImages() const { return images_; }

  // A graphic of copies of the primitives in the same order, so that moving, scaling or writing
  // one leaves the other as it was. Borrowed primitives are copied too.
  Graphic copy() const;

  // Constant like a pointer is: the lists stay, and the shared primitives change.
  void scale(double factor) const;
  void translate(const GraphicPoint& offset) const;

  // A graphic is not stored: its form is an empty object, and any form reads as nothing.
  JsonDoc::Node toJson() const;
  virtual bool parse(const JsonDoc::Node& node);

 private:
  friend class Images::ImageWriter;

  // Both leave the primitives scaled; toPdf also leaves them flipped onto the page.
  std::unique_ptr<svg::Group> toSvg(double scaleX, double scaleY) const;
  // Paints what toSvg would give, shape by shape, as its text reads in a document of that layout.
  void paint(double scaleX, double scaleY, const svg::Layout& layout, svg::Painter& painter) const;
  void toPdf(double pageHeight, double scaleX, double scaleY, int& penCounter, int& brushCounter,
             int& fontCounter) const;

  template <class Primitive>
  void add(PrimitiveRef<Primitive> primitive, std::vector<Primitive*>& ofItsKind);
  // Scales each primitive and hands its shape, where it has one, to visit.
  template <class Visit>
  void forEachShape(double scaleX, double scaleY, Visit visit) const;

  std::vector<std::shared_ptr<IGraphicPrimitive>> primitives_;
  std::vector<GraphicRectangle*> rectangles_;
  std::vector<GraphicCurve*> curves_;
  std::vector<GraphicText*> texts_;
  std::vector<GraphicEllipse*> ellipses_;
  std::vector<GraphicPolygon*> polygons_;
  std::vector<GraphicRasterImage*> images_;
};

}  // namespace SnapshotLib::Drawing
