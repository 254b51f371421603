// Shoots one wall with the libraries alone, and writes "one_wall.svg".
#include "drawing/image/shot_image.h"
#include "drawing/output/image_writer.h"
#include "model/scene/scene.h"
#include "model/shot/shot.h"

using namespace SnapshotLib;

int main() {
  const auto scene = Scene::Scene3D::makeEmpty();
  scene->getBrushes()->addBrush(new Base::Brush(170, 90, 70, 255));
  scene->getPens()->addPen(new Base::Pen);
  // The wall stands at x = 9, 16 wide in y and 10 high in z, so it faces the camera, which looks
  // along x from the origin.
  Geometry::Face::makeFromLoops(scene.get(), scene->addEmptyObject("wall", /*penNumber=*/1),
                                {{{9, -8, -2}, {9, 8, -2}, {9, 8, 8}, {9, -8, 8}}},
                                /*brushNumber=*/1);

  Base::ViewSphericalCamera camera;
  Base::ViewOrientation3D orientation;  // At the origin, looking along x.
  Base::View view;
  view.setCamera(&camera);
  view.setOrientation(&orientation);
  Algorithm::ShotParameters parameters;
  // The caller owns the returned shot. It is declared before the image, which gets a bare pointer
  // to it, and so is destroyed after it.
  const std::unique_ptr<Shot::Shot2d> shot(scene->makeShot(&view, &parameters));

  Images::ShotImage image({}, shot.get(), Images::ShotRegionPredefinedGraphic::Cross);
  image.build(/*withFrame=*/true);
  Images::SVGWriteOptions options;
  // A relative path puts the file in the working directory.
  options.setPath("one_wall.svg");
  Images::ImageWriter().write(&image, options);
}
